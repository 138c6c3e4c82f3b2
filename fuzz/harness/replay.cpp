// Replays files through the fuzz target linked with it, each in a child
// process of its own under a limit of CPU time (the same on a busy machine
// as on an idle one; a child that waits without using any is stopped after
// many times that), with TMPDIR a folder of its own. A
// crash, a sanitizer report, a failed check or a hang fails the file, and so
// does an input that returns and leaves files in that folder; a normal end
// passes, and so does EXIT_FAILURE, the program's own end on a script error.
// Then all the files run again in order in one child, as the fuzzer's
// persistent loop runs its inputs, so that what an input leaves behind and
// the next one meets fails that next file; after a program's own end the
// rest go on in a new child, as the fuzzer starts one.
//
//   replay-TARGET [--timeout SECONDS] PATH...   (a folder stands for its files)

#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz/harness/fuzztarget.h"

namespace fs = std::filesystem;

// Sanitizers end a child with a code of their own, told apart from EXIT_FAILURE.
#define SANITIZER_EXIT_CODE 86
#define SANITIZER_OPTIONS "exitcode=86"
extern "C" const char* __asan_default_options() { return SANITIZER_OPTIONS; }
extern "C" const char* __ubsan_default_options() { return SANITIZER_OPTIONS ":print_stacktrace=1"; }
extern "C" const char* __lsan_default_options() { return SANITIZER_OPTIONS; }

namespace {

constexpr unsigned DEFAULT_TIMEOUT_S = 10;
constexpr unsigned WALL_TIMES_CPU = 10;  // the wall-clock limit, in CPU limits

int Usage(const char* pWhy)
{
	std::fprintf(stderr, "replay: %s\nusage: replay-TARGET [--timeout SECONDS] PATH...\n", pWhy);
	return 2;
}

// The files named, a folder's files in name order.
bool CollectFiles(const char* pPath, std::vector<fs::path>* pFiles)
{
	std::error_code error;
	if (!fs::is_directory(pPath, error)) {
		if (!fs::is_regular_file(pPath, error)) return false;
		pFiles->push_back(pPath);
		return true;
	}
	std::vector<fs::path> found;
	for (const fs::directory_entry& entry : fs::recursive_directory_iterator(pPath, error))
		if (entry.is_regular_file()) found.push_back(entry.path());
	std::sort(found.begin(), found.end());
	pFiles->insert(pFiles->end(), found.begin(), found.end());
	return !error;
}

// Runs inputs[*pAt] up to inputs[nEnd - 1] in order in one child, with
// nTimeout seconds of CPU time an input: the reason it failed, or "" when it
// passed. *pAt is left at the input the child ended in, and *pReturned tells
// whether the target returned from it, rather than ending the program.
std::string RunChild(const std::vector<std::string>& inputs, size_t* pAt, size_t nEnd, unsigned nTimeout,
	bool* pReturned)
{
	*pReturned = false;
	void* pShared = mmap(nullptr, sizeof(size_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
	if (pShared == MAP_FAILED) return "cannot share memory with a child process";
	volatile size_t* pChildAt = static_cast<size_t*>(pShared);  // where the child is
	*pChildAt = *pAt;
	const rlim_t nCpu = (rlim_t)nTimeout * (nEnd - *pAt);
	const rlim_t nWall = std::min<rlim_t>(nCpu * WALL_TIMES_CPU, UINT_MAX);
	std::fflush(nullptr);
	const pid_t pid = fork();
	if (pid == 0) {
		const rlimit cpu = {nCpu, nCpu + 1};
		setrlimit(RLIMIT_CPU, &cpu);
		alarm((unsigned)nWall);
		for (size_t i = *pAt; i < nEnd; ++i) {
			*pChildAt = i;
			// A block of exactly the input's size, so reads past its end are caught.
			std::unique_ptr<uint8_t[]> pData(new uint8_t[inputs[i].size()]);
			std::memcpy(pData.get(), inputs[i].data(), inputs[i].size());
			LLVMFuzzerTestOneInput(pData.get(), inputs[i].size());
		}
		std::exit(EXIT_SUCCESS);
	}
	int nStatus = 0;
	pid_t nWaited = pid;
	while (pid > 0 && (nWaited = waitpid(pid, &nStatus, 0)) < 0 && errno == EINTR) {
	}
	*pAt = *pChildAt;
	munmap(pShared, sizeof(size_t));
	if (pid < 0) return "cannot start a child process";
	if (nWaited < 0) return "lost the child process";
	if (WIFSIGNALED(nStatus)) {
		const int nSignal = WTERMSIG(nStatus);
		if (nSignal == SIGXCPU) return "no end within " + std::to_string(nCpu) + " s of CPU time";
		if (nSignal == SIGALRM) return "no end within " + std::to_string(nWall) + " s";
		return std::string("ended by signal ") + std::to_string(nSignal) + " (" + strsignal(nSignal) + ")";
	}
	const int nCode = WEXITSTATUS(nStatus);
	*pReturned = nCode == EXIT_SUCCESS;
	if (nCode == EXIT_SUCCESS || nCode == EXIT_FAILURE) return "";
	if (nCode == SANITIZER_EXIT_CODE) return "sanitizer report";
	return "exit code " + std::to_string(nCode);
}

// A fresh temporary folder for the children's files, emptied after each.
class CChildTemp {
public:
	CChildTemp()
	{
		std::string pattern = (fs::temp_directory_path() / "vernoa_replay_XXXXXX").string();
		if (mkdtemp(pattern.data())) {
			dir_ = pattern;
			setenv("TMPDIR", pattern.c_str(), 1);
		}
	}
	~CChildTemp()
	{
		std::error_code error;
		if (!dir_.empty()) fs::remove_all(dir_, error);
	}
	CChildTemp(const CChildTemp&) = delete;
	CChildTemp& operator=(const CChildTemp&) = delete;

	bool IsMade() const { return !dir_.empty(); }
	bool IsEmpty() const
	{
		std::error_code error;
		return fs::is_empty(dir_, error) || error;
	}
	void Empty() const
	{
		std::error_code error;
		for (const fs::directory_entry& entry : fs::directory_iterator(dir_, error)) fs::remove_all(entry.path(), error);
	}

private:
	fs::path dir_;
};

}  // namespace

int main(int argc, char** argv)
{
	unsigned nTimeout = DEFAULT_TIMEOUT_S;
	std::vector<fs::path> files;
	for (int i = 1; i < argc; ++i) {
		if (std::strcmp(argv[i], "--timeout") == 0) {
			char* pEnd = nullptr;
			const long n = i + 1 < argc ? std::strtol(argv[++i], &pEnd, 10) : 0;
			if (n <= 0 || *pEnd) return Usage("--timeout needs a whole number of seconds");
			nTimeout = (unsigned)n;
		} else if (!CollectFiles(argv[i], &files)) {
			return Usage((std::string("cannot read ") + argv[i]).c_str());
		}
	}
	if (files.empty()) return Usage("no input files");
	CChildTemp temp;
	if (!temp.IsMade()) return Usage("cannot make a temporary folder");

	std::vector<std::string> inputs;
	for (const fs::path& file : files) {
		std::ifstream in(file, std::ios::binary);
		inputs.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	}
	int nPassed = 0;
	int nFailed = 0;
	for (size_t i = 0; i < inputs.size(); ++i) {
		size_t nAt = i;
		bool bReturned = false;
		std::string why = RunChild(inputs, &nAt, i + 1, nTimeout, &bReturned);
		if (why.empty() && bReturned && !temp.IsEmpty()) why = "left files in its temporary folder";
		temp.Empty();
		if (why.empty()) {
			++nPassed;
		} else {
			++nFailed;
			std::printf("FAILED %s: %s\n", files[i].c_str(), why.c_str());
		}
	}
	// In order in one child; one that ends the program is followed by a new child.
	if (!nFailed && inputs.size() > 1) {
		size_t nStart = 0;
		size_t nAt = 0;
		std::string why;
		bool bReturned = false;
		while (nStart < inputs.size() && (why = RunChild(inputs, &nAt, inputs.size(), nTimeout, &bReturned)).empty())
			nStart = nAt = bReturned ? inputs.size() : nAt + 1;
		temp.Empty();
		if (!why.empty()) {
			++nFailed;
			std::printf("FAILED %s: %s after the %zu files before it in the same process\n", files[nAt].c_str(),
				why.c_str(), nAt - nStart);
		}
	}
	std::printf("%d passed, %d failed\n", nPassed, nFailed);
	return nFailed ? 1 : 0;
}
