// Runs the game headless for a number of frames: one update and one draw per
// frame, input words, the mouse and keys from a file (tools/runinput.h),
// chosen frames saved as PNG pictures; every change of the window's caption
// goes to the debug output; the time each frame took and what the game
// plays can go to files. It can also start in a stage's area, play at random,
// watch for what a soak looks for (tools/runwatch.h) and trace the areas
// entered and the hero (tools/runtrace.h), or play a plan and record the
// input it gave (tools/runplan.h).
//
//   vernoa-run GAME_DIR --frames N [--args TEXT] [--input FILE | --random SEED] [--shot FRAME:PATH.png]...
//              [--tree FRAME]... [--log PATH] [--times PATH] [--wav PATH] [--start STAGE LABEL] [--watch]
//              [--areas] [--hero] [--plan FILE [--record PATH]]

#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/mainwnd.h"
#include "libimgp/dibimage.h"
#include "platform/clock.h"
#include "platform/debugout.h"
#include "platform/audio.h"
#include "platform/pngfile.h"
#include "platform/synth.h"
#include "platform/textcode.h"
#include "platform/window.h"
#include "system/control/ctldev.h"
#include "system/control/ctldevreplay.h"
#include "system/control/inputmap.h"
#include "system/control/replaytape.h"
#include "system/gamedata/gamedata.h"
#include "system/gamedata/savefile.h"
#include "system/processtree.h"
#include "system/util/textcopy.h"
#include "tools/runinput.h"
#include "tools/runplan.h"
#include "tools/runrandom.h"
#include "tools/runtrace.h"
#include "tools/runwatch.h"
#include "tools/vernoa_runwav.h"

namespace {

struct Shot {
	long nFrame;
	std::string path;
};

struct RunOptions {
	std::string gameDir;
	long nFrames = -1;
	std::string gameArgs;  // the game's command line
	std::string inputPath;
	std::string logPath;
	std::string timesPath;  // each frame's nanoseconds, a line a frame
	std::string wavPath;
	std::vector<Shot> shots;
	std::vector<long> trees;  // frames after which the process tree is written
	bool bRandom = false;
	uint32_t nSeed = 0;
	std::string startStage, startLabel;
	bool bWatch = false;
	bool bAreas = false;  // a line at every area entry
	bool bHero = false;   // the hero's line after every frame
	std::string planPath;
	std::string recordPath;  // the input the plan gave
};

int Usage(const char* pWhy)
{
	std::fprintf(stderr, "vernoa-run: %s\nusage: vernoa-run GAME_DIR --frames N [--args TEXT] "
		"[--input FILE | --random SEED] [--shot FRAME:PATH.png]... [--tree FRAME]... [--log PATH] "
		"[--times PATH] [--wav PATH] [--start STAGE LABEL] [--watch] [--areas] [--hero] "
		"[--plan FILE [--record PATH]]\n", pWhy);
	return 2;
}

bool ParseCount(const char* pText, long* pValue)
{
	char* pEnd = nullptr;
	const long n = std::strtol(pText, &pEnd, 10);
	if (!*pText || *pEnd || n < 0) return false;
	*pValue = n;
	return true;
}

// Paths are taken relative to where the runner was started, not the game.
// False for an empty path or one that cannot be made absolute.
bool Absolute(const std::string& path, std::string* pOut)
{
	std::error_code error;
	*pOut = std::filesystem::absolute(path, error).string();
	return !path.empty() && !error;
}

const char* ParseArgs(int argc, char** argv, RunOptions* pOpt)
{
	for (int i = 1; i < argc; ++i) {
		const std::string arg = argv[i];
		const bool bHasValue = i + 1 < argc;
		if (arg == "--frames") {
			if (!bHasValue || !ParseCount(argv[++i], &pOpt->nFrames)) return "--frames needs a whole number";
		} else if (arg == "--args") {
			if (!bHasValue) return "--args needs the game's command line";
			pOpt->gameArgs = argv[++i];
		} else if (arg == "--input") {
			if (!bHasValue || !Absolute(argv[++i], &pOpt->inputPath)) return "--input needs a file";
		} else if (arg == "--log") {
			if (!bHasValue || !Absolute(argv[++i], &pOpt->logPath)) return "--log needs a file";
		} else if (arg == "--times") {
			if (!bHasValue || !Absolute(argv[++i], &pOpt->timesPath)) return "--times needs a file";
		} else if (arg == "--wav") {
			if (!bHasValue || !Absolute(argv[++i], &pOpt->wavPath)) return "--wav needs a file";
		} else if (arg == "--shot") {
			if (!bHasValue) return "--shot needs FRAME:PATH.png";
			const std::string value = argv[++i];
			const size_t colon = value.find(':');
			Shot shot;
			if (colon == std::string::npos ||
				!ParseCount(value.substr(0, colon).c_str(), &shot.nFrame) ||
				!Absolute(value.substr(colon + 1), &shot.path))
				return "--shot needs FRAME:PATH.png";
			pOpt->shots.push_back(shot);
		} else if (arg == "--random") {
			long nSeed = 0;
			if (!bHasValue || !ParseCount(argv[++i], &nSeed) || nSeed > (long)UINT32_MAX)
				return "--random needs a seed from 0 to 4294967295";
			pOpt->bRandom = true;
			pOpt->nSeed = (uint32_t)nSeed;
		} else if (arg == "--start") {
			if (i + 2 >= argc) return "--start needs a stage and a label";
			pOpt->startStage = argv[++i];
			pOpt->startLabel = argv[++i];
			if (pOpt->startStage.empty() || pOpt->startLabel.empty() ||
				pOpt->startStage.size() >= GAMEDATA_STAGE_SZ || pOpt->startLabel.size() >= GAMEDATA_STAGE_SZ)
				return "--start needs a stage and a label of 1 to 24 characters";
		} else if (arg == "--watch") {
			pOpt->bWatch = true;
		} else if (arg == "--areas") {
			pOpt->bAreas = true;
		} else if (arg == "--hero") {
			pOpt->bHero = true;
		} else if (arg == "--plan") {
			if (!bHasValue || !Absolute(argv[++i], &pOpt->planPath)) return "--plan needs a file";
		} else if (arg == "--record") {
			if (!bHasValue || !Absolute(argv[++i], &pOpt->recordPath)) return "--record needs a file";
		} else if (arg == "--tree") {
			long nFrame = 0;
			if (!bHasValue || !ParseCount(argv[++i], &nFrame)) return "--tree needs a frame";
			pOpt->trees.push_back(nFrame);
		} else if (pOpt->gameDir.empty() && arg.compare(0, 2, "--") != 0) {
			pOpt->gameDir = arg;
		} else {
			return "unknown argument";
		}
	}
	if (pOpt->gameDir.empty()) return "no game directory";
	if (pOpt->nFrames < 0) return "--frames is required";
	if ((int)pOpt->bRandom + !pOpt->inputPath.empty() + !pOpt->planPath.empty() > 1)
		return "--input, --random and --plan exclude each other";
	if (!pOpt->recordPath.empty() && pOpt->planPath.empty()) return "--record needs --plan";
	for (const Shot& shot : pOpt->shots)
		if (shot.nFrame < 1 || shot.nFrame > pOpt->nFrames) return "a shot frame lies outside 1..N";
	for (long nFrame : pOpt->trees)
		if (nFrame < 1 || nFrame > pOpt->nFrames) return "a tree frame lies outside 1..N";
	return nullptr;
}

// With --watch, a line "frame N" before the first debug line of each frame.
bool gbStampFrames = false;
long gnFrame = 0;
long gnStampedFrame = 0;

void LogSink(const char* pSjis, void* pUser)
{
	std::string text = PlatformSjisToUtf8(pSjis);
	if (gbStampFrames && gnFrame != gnStampedFrame) {
		gnStampedFrame = gnFrame;
		text = "frame " + std::to_string(gnFrame) + "\n" + text;
	}
	std::fwrite(text.data(), 1, text.size(), static_cast<FILE*>(pUser));
	std::fflush(static_cast<FILE*>(pUser));
}

// The game's clock: the frames run so far at the game's frame rate, so a run
// times its play as a real one would, however fast it runs.
double gfRunMilliseconds = 0;

uint64_t RunClock()
{
	return (uint64_t)gfRunMilliseconds;
}

// A line of the debug output when the caption differs from the one last seen.
void LogCaptionChange(std::string* pLast)
{
	const std::string caption = PlatformWindowGetCaption();
	if (caption == *pLast) return;
	*pLast = caption;
	PlatformDebugOutput(("caption " + caption + "\n").c_str());
}

int64_t Nanoseconds()
{
	timespec now{};
	clock_gettime(CLOCK_MONOTONIC, &now);
	return (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
}

// Save slot 0 becomes a new game whose save point is the stage's label.
bool WriteStartSlot(const RunOptions& opt)
{
	gGAMEDATA.Reset();
	CopyText(gGAMEDATA.StageFile, sizeof(gGAMEDATA.StageFile), opt.startStage.c_str());
	CopyText(gGAMEDATA.StageLabel, sizeof(gGAMEDATA.StageLabel), opt.startLabel.c_str());
	SetGameDataNo(0);
	return SaveGameData() != 0;
}

// The word a plan gives the frame, in front of the other devices.
class CPlanDevice : public CCtlDev {
public:
	void GetState(uint32_t& nWord) override { nWord = nState; }
	void SetWord(uint32_t nWord) { nState = nWord; }
};

// The input the plan gave so far; false when it cannot be written.
bool WriteRecord(const RunOptions& opt, const CRunPlan& plan)
{
	if (opt.recordPath.empty()) return true;
	FILE* pFile = std::fopen(opt.recordPath.c_str(), "w");
	if (!pFile) return false;
	const std::string text = plan.InputText();
	const bool bWritten = std::fwrite(text.data(), 1, text.size(), pFile) == text.size();
	return std::fclose(pFile) == 0 && bWritten;
}

bool SaveShot(const Shot& shot)
{
	const CDibImage* pImage = GetPresentImage();
	return PlatformSavePng(shot.path.c_str(), reinterpret_cast<const uint32_t*>(pImage->GetBits()),
		pImage->GetWidth(), (int)pImage->GetHeight(), pImage->GetPitch());
}

}  // namespace

int main(int argc, char** argv)
{
	RunOptions opt;
	if (const char* pWhy = ParseArgs(argc, argv, &opt)) return Usage(pWhy);
	setenv("SDL_VIDEODRIVER", "dummy", 1);
	setenv("SDL_AUDIODRIVER", "dummy", 1);

	// One control word per frame, fed through the replay device.
	static CReplayTape tape;
	static CCtlDevReplay replay;
	static CRunInput input;
	static CRunPlan plan;
	static CPlanDevice planDevice;
	if (!opt.inputPath.empty()) {
		std::string error;
		if (!input.LoadFile(opt.inputPath.c_str(), tape, error)) return Usage(error.c_str());
		input.Install();
	} else if (!opt.planPath.empty()) {
		std::string error;
		if (!plan.LoadFile(opt.planPath.c_str(), error)) return Usage(error.c_str());
	} else if (opt.bRandom) {
		const std::string words = RandomInputText(opt.nSeed, opt.nFrames);
		std::string error;
		if (!tape.LoadText(words.data(), words.size(), error)) return Usage(error.c_str());
	}

	FILE* pLog = nullptr;
	if (!opt.logPath.empty()) {
		pLog = std::fopen(opt.logPath.c_str(), "wb");
		if (!pLog) return Usage("cannot write the log file");
	}
	FILE* pTimes = nullptr;
	if (!opt.timesPath.empty()) {
		pTimes = std::fopen(opt.timesPath.c_str(), "w");
		if (!pTimes) return Usage("cannot write the times file");
	}
	CRunWav wav;
	if (!opt.wavPath.empty() && !wav.Open(opt.wavPath)) return Usage("cannot write the WAV file");
	gbStampFrames = opt.bWatch;
	if (pLog || opt.bWatch) PlatformSetDebugSink(&LogSink, pLog ? pLog : stderr, true);
	if (chdir(opt.gameDir.c_str()) != 0) return Usage("cannot enter the game directory");
	if (!opt.startStage.empty() && !WriteStartSlot(opt)) return Usage("cannot write save slot 0");
	// Only the runner mixes, a frame's share after each frame; without a
	// WAV file it never does, and needs no sound font.
	PlatformAudioHold(true);
	if (opt.wavPath.empty()) PlatformSynthLoadSoundFonts(false);
	PlatformSetClock(&RunClock);
	ParseCommandLine(opt.gameArgs.c_str());
	if (!PlatformVideoInit() || !CreateAppWindow(APP_CLIENT_W, APP_CLIENT_H, APP_NAME)) return Usage("no video");

	AppInit();
	// Shots are taken from the present image; nobody sees the window.
	SetWindowPainting(false);
	PlatformWindowShow();
	if (tape.GetCount() > 0) {
		gInputMap.AddFrontDevice(&replay);
		tape.Attach(replay);
		replay.StartPlay();
	}
	if (!opt.planPath.empty()) gInputMap.AddFrontDevice(&planDevice);
	static CRunWatch watch;
	if (opt.bWatch) watch.Start();
	// The watch writes the area lines itself.
	else if (opt.bAreas) TraceAreas(true);
	int nResult = 0;
	std::string caption = PlatformWindowGetCaption();
	long nPlanEnd = 0;  // the last frame the plan gave a word
	bool bPlanEnded = false;
	for (long nFrame = 1; nFrame <= opt.nFrames; ++nFrame) {
		if (!opt.planPath.empty()) {
			uint32_t nWord = 0;
			bPlanEnded = !plan.NextWord(nFrame, ReadPlayView(), &nWord);
			if (bPlanEnded) break;
			planDevice.SetWord(nWord);
			nPlanEnd = nFrame;
		}
		gnFrame = nFrame;
		input.SetFrame((uint32_t)nFrame);
		const int64_t nStart = Nanoseconds();
		AppUpdate();
		AppDraw();
		if (pTimes) std::fprintf(pTimes, "%lld\n", (long long)(Nanoseconds() - nStart));
		// Music asked for starts in the frame it was asked for, however long
		// its sound font takes.
		PlatformSynthWaitForSoundFonts();
		wav.MixFrame(GetFps());
		if (opt.bWatch) watch.EndFrame(nFrame);
		if (opt.bHero) {
			const std::string hero = HeroTraceLine(nFrame);
			if (!hero.empty()) PlatformDebugOutput((hero + "\n").c_str());
		}
		gfRunMilliseconds += 1000.0 / GetFps();
		LogCaptionChange(&caption);
		for (long nTree : opt.trees) {
			if (nTree != nFrame) continue;
			const std::string title = "after frame " + std::to_string(nFrame);
			DbgPrintProcessTree(title.c_str());
		}
		for (const Shot& shot : opt.shots) {
			if (shot.nFrame == nFrame && !SaveShot(shot)) {
				std::fprintf(stderr, "vernoa-run: cannot write %s\n", shot.path.c_str());
				nResult = 1;
			}
		}
	}
	watch.Stop();
	TraceAreas(false);
	if (!opt.planPath.empty()) {
		std::fputs(plan.Marks().c_str(), stdout);
		if (plan.Failed()) {
			std::fprintf(stderr, "vernoa-run: the plan failed in frame %ld: %s\n", nPlanEnd + 1, plan.Error().c_str());
			nResult = 1;
		} else if (!bPlanEnded) {
			std::fprintf(stderr, "vernoa-run: the plan goes on after frame %ld\n", opt.nFrames);
			nResult = 1;
		} else {
			std::printf("plan: %ld frames\n", nPlanEnd);
		}
		if (!WriteRecord(opt, plan)) {
			std::fprintf(stderr, "vernoa-run: cannot write %s\n", opt.recordPath.c_str());
			nResult = 1;
		}
	}
	AppExit();
	input.Uninstall();
	PlatformVideoTerm();
	PlatformSetDebugSink(nullptr, nullptr, false);
	if (pLog) std::fclose(pLog);
	if (pTimes && std::fclose(pTimes) != 0) nResult = 1;
	if (!opt.wavPath.empty() && !wav.Close()) {
		std::fprintf(stderr, "vernoa-run: cannot write %s\n", opt.wavPath.c_str());
		nResult = 1;
	}
	return nResult;
}
