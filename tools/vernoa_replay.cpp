// Runs one replay case on the built game and checks what it must show.
//
//   vernoa-replay BUILD_DIR CASE_DIR [--update] [--times PATH] [--prepare] [--plan]
//
// CASE_DIR/case.txt, one statement a line ("#" starts a comment):
//   frames N       how many frames the runner runs (required)
//   game DIR       the game folder, relative to the case (BUILD_DIR/game without it)
//   args TEXT      the game's command line (the runner's --args)
//   overlay DIR    a folder of game sources laid out as gamedata/, relative to
//                  the case, made over the copy of the game as makegamedata
//                  makes them (in this process); several in the order given
//   log TEXT       a line of the debug output must hold TEXT; the lines are
//                  found in the order of the statements
//   nolog TEXT     no line of the debug output may hold TEXT
//   shot F         the frame F must match CASE_DIR/NNNN.png (F in four digits or five)
//                  pixel for pixel
//   tree F         the runner writes the process tree after frame F
//   areas          the runner writes "area STAGE LABEL" at every area entry
//   file NAME      the file NAME of the game folder after the run must equal
//                  CASE_DIR/BASENAME byte for byte
//   put NAME [FROM] before the run the game folder's file NAME becomes a copy
//                  of FROM, relative to the case (CASE_DIR/BASENAME without
//                  it): a stored save slot to start from
// CASE_DIR/input.txt, when there, is the runner's input. With --plan,
// CASE_DIR/plan.txt (tools/runplan.h) first plays on a game prepared as
// for the case, within its frames, and the input it gave becomes input.txt. The case runs on a
// fresh copy of the game folder in BUILD_DIR/replay/CASE, where the drawn
// pictures and the log stay for review; the options and save slots are
// fresh, as a new game folder has them. With --update the drawn pictures and
// the files replace the stored ones. Exits 0 when everything matched, 1 when not, 2 when
// the case cannot be run.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pngfile.h"
#include "system/util/file.h"
#include "tools/gamedata/gamedir.h"
#include "tools/gamedata/makegame.h"
#include "tools/gamedata/playerfiles.h"
#include "tools/statementlines.h"

namespace {

namespace fs = std::filesystem;

struct Case {
	long nFrames = -1;
	fs::path game;
	std::string gameArgs;
	std::vector<fs::path> overlays;
	std::vector<std::string> logs;
	std::vector<std::string> nologs;
	std::vector<long> shots;
	std::vector<long> trees;
	bool bAreas = false;
	std::vector<std::string> files;
	std::vector<std::pair<std::string, fs::path>> puts;  // a file of the game folder, and what it starts as
};

int CannotRun(const std::string& why)
{
	std::fprintf(stderr, "vernoa-replay: %s\n", why.c_str());
	return 2;
}

// The rest of the line after its first word and the blanks behind it.
std::string Rest(const std::string& line, size_t nWordEnd)
{
	const size_t nStart = line.find_first_not_of(STATEMENT_BLANKS, nWordEnd);
	return nStart == std::string::npos ? std::string() : line.substr(nStart);
}

// "put NAME [FROM]": NAME inside the game folder, FROM relative to the case.
bool ReadPut(const std::string& rest, const fs::path& dir, Case* pCase)
{
	const size_t nEnd = rest.find_first_of(STATEMENT_BLANKS);
	const std::string name = rest.substr(0, nEnd);
	const std::string from = nEnd == std::string::npos ? std::string() : Rest(rest, nEnd);
	if (!IsNameInsideFolder(name.c_str())) return false;
	pCase->puts.emplace_back(name, dir / (from.empty() ? fs::path(name).filename() : fs::path(from)));
	return true;
}

bool ReadCase(const fs::path& dir, const fs::path& build, Case* pCase, std::string* pWhy)
{
	std::ifstream in(dir / "case.txt");
	if (!in) {
		*pWhy = (dir / "case.txt").string() + ": cannot be read";
		return false;
	}
	pCase->game = build / "game";
	const bool bRead = ForEachStatement(in, [&](const std::string& line, int nLine) {
		const size_t nEnd = line.find_first_of(STATEMENT_BLANKS);
		const std::string word = line.substr(0, nEnd);
		const std::string rest = nEnd == std::string::npos ? std::string() : Rest(line, nEnd);
		char* pEnd = nullptr;
		const long n = std::strtol(rest.c_str(), &pEnd, 10);
		const bool bNumber = !rest.empty() && !*pEnd && n >= 0;
		if (word == "frames" && bNumber) pCase->nFrames = n;
		else if (word == "shot" && bNumber && n >= 1 && n <= 99999) pCase->shots.push_back(n);
		else if (word == "tree" && bNumber && n >= 1) pCase->trees.push_back(n);
		else if (word == "areas" && rest.empty()) pCase->bAreas = true;
		else if (word == "game" && !rest.empty()) pCase->game = dir / rest;
		else if (word == "args" && !rest.empty()) pCase->gameArgs = rest;
		else if (word == "overlay" && !rest.empty()) pCase->overlays.push_back(dir / rest);
		else if (word == "file" && IsNameInsideFolder(rest.c_str())) pCase->files.push_back(rest);
		else if (word == "put" && ReadPut(rest, dir, pCase)) {}
		else if (word == "log" && !rest.empty()) pCase->logs.push_back(rest);
		else if (word == "nolog" && !rest.empty()) pCase->nologs.push_back(rest);
		else {
			*pWhy = (dir / "case.txt").string() + ":" + std::to_string(nLine) + ": cannot read \"" + line + "\"";
			return false;
		}
		return true;
	});
	if (!bRead) return false;
	for (const std::vector<long>* pFrames : {&pCase->shots, &pCase->trees})
		for (long nFrame : *pFrames)
			if (nFrame > pCase->nFrames) {
				*pWhy = (dir / "case.txt").string() + ": frame " + std::to_string(nFrame) + " lies after the last frame";
				return false;
			}
	if (pCase->nFrames < 1) *pWhy = (dir / "case.txt").string() + ": no \"frames\"";
	return pCase->nFrames >= 1;
}

std::string ShotName(long nFrame)
{
	char name[16];
	std::snprintf(name, sizeof(name), "%04ld.png", nFrame);
	return name;
}

// The runner's exit code, or -1 when it could not be started or did not exit.
int Run(const std::vector<std::string>& args)
{
	std::vector<char*> argv;
	for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
	argv.push_back(nullptr);
	const pid_t pid = fork();
	if (pid < 0) return -1;
	if (pid == 0) {
		execv(argv[0], argv.data());
		_exit(127);
	}
	int nStatus = 0;
	if (waitpid(pid, &nStatus, 0) != pid || !WIFEXITED(nStatus)) return -1;
	return WEXITSTATUS(nStatus);
}

// Each text in a line of its own, in order; every missing one is reported.
bool CheckLog(const Case& c, const fs::path& logPath)
{
	std::ifstream in(logPath);
	std::vector<std::string> lines;
	for (std::string line; std::getline(in, line);) lines.push_back(line);
	bool bOk = true;
	size_t nAt = 0;
	for (const std::string& text : c.logs) {
		size_t nFound = nAt;
		while (nFound < lines.size() && lines[nFound].find(text) == std::string::npos) ++nFound;
		if (nFound == lines.size()) {
			std::printf("missing from the log%s: %s\n", nAt ? " after the lines found before" : "", text.c_str());
			bOk = false;
		} else {
			nAt = nFound + 1;
		}
	}
	for (const std::string& text : c.nologs)
		for (const std::string& line : lines)
			if (line.find(text) != std::string::npos) {
				std::printf("in the log but must not be: %s\n", line.c_str());
				bOk = false;
			}
	if (!bOk) std::printf("the log: %s\n", logPath.c_str());
	return bOk;
}

bool ComparePictures(const fs::path& expected, const fs::path& actual)
{
	std::vector<uint32_t> want, got;
	int nWantW = 0, nWantH = 0, nGotW = 0, nGotH = 0;
	if (!PlatformLoadPng(actual.c_str(), &got, &nGotW, &nGotH)) {
		std::printf("%s: the runner wrote no picture\n", actual.c_str());
		return false;
	}
	if (!PlatformLoadPng(expected.c_str(), &want, &nWantW, &nWantH)) {
		std::printf("%s: no stored picture; tools/replay-update.sh stores %s\n", expected.c_str(), actual.c_str());
		return false;
	}
	if (nWantW != nGotW || nWantH != nGotH) {
		std::printf("%s: %dx%d drawn, %dx%d stored\n", expected.c_str(), nGotW, nGotH, nWantW, nWantH);
		return false;
	}
	size_t nDiffer = 0, nFirst = 0;
	for (size_t i = 0; i < want.size(); ++i)
		if (want[i] != got[i] && !nDiffer++) nFirst = i;
	if (!nDiffer) return true;
	std::printf("%s: %zu of %zu pixels differ; the first at (%zu, %zu) is %06X, stored %06X; drawn: %s\n",
		expected.c_str(), nDiffer, want.size(), nFirst % (size_t)nWantW, nFirst / (size_t)nWantW, got[nFirst],
		want[nFirst], actual.c_str());
	return false;
}

std::string ReadBytes(const fs::path& path, bool* pOk)
{
	std::ifstream in(path, std::ios::binary);
	std::stringstream bytes;
	bytes << in.rdbuf();
	*pOk = (bool)in;
	return bytes.str();
}

bool CompareFiles(const fs::path& expected, const fs::path& actual)
{
	bool bGot = false, bWant = false;
	const std::string got = ReadBytes(actual, &bGot), want = ReadBytes(expected, &bWant);
	if (!bGot) {
		std::printf("%s: the run left no such file\n", actual.c_str());
		return false;
	}
	if (!bWant) {
		std::printf("%s: no stored file; tools/replay-update.sh stores %s\n", expected.c_str(), actual.c_str());
		return false;
	}
	if (got == want) return true;
	size_t nAt = 0;
	while (nAt < got.size() && nAt < want.size() && got[nAt] == want[nAt]) ++nAt;
	std::printf("%s: %zu bytes written, %zu stored; they differ from byte %zu; written: %s\n", expected.c_str(),
		got.size(), want.size(), nAt, actual.c_str());
	return false;
}

// The game folder without what playing it has written.
void CopyGame(const fs::path& from, const fs::path& to, std::error_code* pError)
{
	if (!fs::is_directory(from)) {
		*pError = std::make_error_code(std::errc::no_such_file_or_directory);
		return;
	}
	for (auto it = fs::recursive_directory_iterator(from, *pError); !*pError && it != fs::end(it); it.increment(*pError)) {
		const fs::path relative = fs::relative(it->path(), from);
		if (IsPlayerFile(relative.generic_string()) || relative == GAMEDIR_MANIFEST) continue;
		if (it->is_directory()) fs::create_directories(to / relative, *pError);
		else fs::copy_file(it->path(), to / relative, *pError);
	}
}

// A fresh copy of the case's game in out: 0, or the exit code of a case that
// cannot be run.
int PrepareCase(const Case& c, const fs::path& out)
{
	std::error_code error;
	fs::remove_all(out, error);
	fs::create_directories(out, error);
	if (!error) CopyGame(c.game, out / "game", &error);
	if (error) return CannotRun("cannot copy " + c.game.string() + " to " + out.string() + ": " + error.message());
	if (!CreatePlayerFiles(out / "game")) return CannotRun("cannot make the save slots in " + out.string());
	for (const fs::path& overlay : c.overlays) {
		try {
			MakeGame(overlay, out / "game");
		} catch (const std::exception& failure) {
			return CannotRun("cannot make " + overlay.string() + " over the game: " + failure.what());
		}
		// Without the list of the last making's files the next one removes none of them.
		if (!fs::remove(out / "game" / GAMEDIR_MANIFEST, error))
			return CannotRun("cannot make " + overlay.string() + " over the game");
	}
	for (const auto& [name, from] : c.puts) {
		fs::copy_file(from, out / "game" / name, fs::copy_options::overwrite_existing, error);
		if (error) return CannotRun("cannot put " + from.string() + " as " + name + ": " + error.message());
	}
	return 0;
}

// Plays the case's plan on the game that PrepareCase made in out and
// records its input as the case's: 0, or the exit code of a case that
// cannot be run.
int RecordPlan(const Case& c, const fs::path& dir, const fs::path& build, const fs::path& out)
{
	const int nCode = Run({(build / "vernoa-run").string(), (out / "game").string(), "--frames",
		std::to_string(c.nFrames + 1), "--log", (out / "plan-log.txt").string(), "--plan", (dir / "plan.txt").string(),
		"--record", (dir / "input.txt").string()});
	if (nCode != 0) return CannotRun("the plan did not play to its end within the case's frames");
	return 0;
}

// Runs the case on the game that PrepareCase made in out, each frame's time
// written to timesPath unless it is empty: 0, or the exit code of a case that
// cannot be run.
int RunCase(const Case& c, const fs::path& dir, const fs::path& build, const fs::path& out,
	const std::string& timesPath)
{
	std::vector<std::string> args = {(build / "vernoa-run").string(), (out / "game").string(), "--frames",
		std::to_string(c.nFrames), "--log", (out / "log.txt").string()};
	if (!c.gameArgs.empty()) args.insert(args.end(), {"--args", c.gameArgs});
	if (!timesPath.empty()) args.insert(args.end(), {"--times", timesPath});
	if (fs::exists(dir / "input.txt")) args.insert(args.end(), {"--input", (dir / "input.txt").string()});
	for (long nShot : c.shots) args.insert(args.end(), {"--shot", std::to_string(nShot) + ":" + (out / ShotName(nShot)).string()});
	for (long nTree : c.trees) args.insert(args.end(), {"--tree", std::to_string(nTree)});
	if (c.bAreas) args.push_back("--areas");
	const int nCode = Run(args);
	if (nCode != 0) return CannotRun("the runner exited with " + std::to_string(nCode));
	return 0;
}

// The drawn pictures and the files of the run in out become the case's
// stored ones; pictures of shots no longer taken go. 0, or the exit code of a
// case that cannot be run.
int StoreResults(const Case& c, const fs::path& dir, const fs::path& out)
{
	std::error_code error;
	for (const fs::directory_entry& entry : fs::directory_iterator(dir))
		if (entry.path().extension() == ".png" &&
			!fs::exists(out / entry.path().filename())) fs::remove(entry.path(), error);
	for (long nShot : c.shots) {
		fs::copy_file(out / ShotName(nShot), dir / ShotName(nShot), fs::copy_options::overwrite_existing, error);
		if (error) return CannotRun("cannot store " + (dir / ShotName(nShot)).string());
	}
	for (const std::string& name : c.files) {
		const fs::path stored = dir / fs::path(name).filename();
		fs::copy_file(out / "game" / name, stored, fs::copy_options::overwrite_existing, error);
		if (error) return CannotRun("cannot store " + stored.string());
	}
	std::printf("%s: %zu pictures and %zu files stored\n", dir.filename().c_str(), c.shots.size(), c.files.size());
	return 0;
}

// Whether every drawn picture and file of the run in out equals the stored
// one; each that differs is reported.
bool CheckResults(const Case& c, const fs::path& dir, const fs::path& out)
{
	bool bOk = true;
	for (long nShot : c.shots) bOk = ComparePictures(dir / ShotName(nShot), out / ShotName(nShot)) && bOk;
	for (const std::string& name : c.files)
		bOk = CompareFiles(dir / fs::path(name).filename(), out / "game" / name) && bOk;
	return bOk;
}

}  // namespace

int main(int argc, char** argv)
{
	bool bUpdate = false, bPrepare = false, bPlan = false, bUsage = argc < 3;
	std::string timesPath;
	for (int i = 3; i < argc && !bUsage; ++i) {
		const std::string arg = argv[i];
		if (arg == "--update") bUpdate = true;
		else if (arg == "--prepare") bPrepare = true;
		else if (arg == "--plan") bPlan = true;
		else if (arg == "--times" && i + 1 < argc) timesPath = fs::absolute(argv[++i]).string();
		else bUsage = true;
	}
	if (bUsage) return CannotRun("usage: vernoa-replay BUILD_DIR CASE_DIR [--update] [--times PATH] [--prepare] [--plan]");
	const fs::path build = fs::absolute(argv[1]);
	fs::path dir = fs::absolute(argv[2]).lexically_normal();
	if (dir.filename().empty()) dir = dir.parent_path();
	Case c;
	std::string why;
	if (!ReadCase(dir, build, &c, &why)) return CannotRun(why);

	const fs::path out = build / "replay" / dir.filename();
	if (const int nCode = PrepareCase(c, out)) return nCode;
	if (bPlan) {
		if (const int nCode = RecordPlan(c, dir, build, out)) return nCode;
		if (const int nCode = PrepareCase(c, out)) return nCode;
	}
	if (bPrepare) return 0;
	if (const int nCode = RunCase(c, dir, build, out, timesPath)) return nCode;
	const bool bLogOk = CheckLog(c, out / "log.txt");
	if (bUpdate) {
		if (const int nCode = StoreResults(c, dir, out)) return nCode;
		return bLogOk ? 0 : 1;
	}
	return CheckResults(c, dir, out) && bLogOk ? 0 : 1;
}
