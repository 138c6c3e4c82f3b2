#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "system/gamedata/gamedata.h"
#include "system/gamedata/savefile.h"
#include "tests/fixtures/scratchdir.h"
#include "tests/fixtures/scriptedgame.h"

namespace {

// The names in the folder that end in ".tmp".
std::vector<std::string> TemporariesIn(const char* pFolder)
{
	std::vector<std::string> names;
	for (const auto& entry : std::filesystem::directory_iterator(pFolder))
		if (entry.path().extension() == ".tmp") names.push_back(entry.path().filename().string());
	return names;
}

// Runs pSave in a child that is killed at its nStop-th stop on entering or
// leaving a system call; true when it ended by itself before.
bool SaveKilledAtStop(int (*pSave)(), int nStop)
{
	const pid_t pid = fork();
	if (pid == 0) {
		if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(3);
		raise(SIGSTOP);
		pSave();
		_exit(0);
	}
	int nStatus = 0;
	waitpid(pid, &nStatus, 0);
	if (!WIFSTOPPED(nStatus)) {
		ADD_FAILURE() << "the child cannot be traced: exit " << WEXITSTATUS(nStatus);
		return true;
	}
	ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
	int nSignal = 0;
	for (int n = 0; n < nStop;) {
		ptrace(PTRACE_SYSCALL, pid, nullptr, nSignal);
		waitpid(pid, &nStatus, 0);
		if (WIFEXITED(nStatus)) return true;
		// A signal on its way is passed on; only system calls count.
		const bool bCall = WSTOPSIG(nStatus) == (SIGTRAP | 0x80);
		nSignal = bCall ? 0 : WSTOPSIG(nStatus);
		if (bCall) ++n;
	}
	kill(pid, SIGKILL);
	waitpid(pid, &nStatus, 0);
	return false;
}

struct KillCase {
	const char* pFile;
	int (*pSave)();
	int (*pLoad)();
	int32_t* pField;  // differs between the old record and the new
};

int LoadSlot()
{
	return LoadGameData();
}

// A kill anywhere in a save: the file holds the old record or the new one,
// whole, and the next start loads it.
TEST(SaveKill, TheFileHoldsTheOldRecordOrTheNewAndTheNextStartLoadsIt)
{
	const KillCase cases[] = {
		{"data/00.dat", &SaveGameData, &LoadSlot, &gGAMEDATA.Gold},
		{"data/opt.dat", &SaveOptData, &LoadOptData, &gOPTDATA.WinX},
	};
	for (const KillCase& c : cases) {
		SCOPED_TRACE(c.pFile);
		CScratchDir dir("savekill");
		std::filesystem::create_directory("data");
		gGAMEDATA.Reset();
		gOPTDATA.Reset();
		SetGameDataNo(0);
		*c.pField = 11;
		ASSERT_TRUE(c.pSave());
		const std::string oldBytes = ReadFileBytes(c.pFile);
		*c.pField = 22;
		ASSERT_TRUE(c.pSave());
		const std::string newBytes = ReadFileBytes(c.pFile);
		ASSERT_NE(oldBytes, newBytes);

		int nOld = 0, nNew = 0, nLeft = 0;
		for (int nStop = 1;; ++nStop) {
			SCOPED_TRACE("killed at stop " + std::to_string(nStop));
			dir.Write(c.pFile, oldBytes);
			*c.pField = 22;
			const bool bEnded = SaveKilledAtStop(c.pSave, nStop);
			const std::string bytes = ReadFileBytes(c.pFile);
			ASSERT_TRUE(bytes == oldBytes || bytes == newBytes);
			(bytes == oldBytes ? nOld : nNew)++;
			nLeft += !TemporariesIn("data").empty();
			// The next start, as the game's begins.
			*c.pField = 0;
			RemoveAbandonedSaves();
			ASSERT_TRUE(c.pLoad());
			EXPECT_EQ(*c.pField, bytes == oldBytes ? 11 : 22);
			EXPECT_TRUE(TemporariesIn("data").empty());
			if (bEnded) break;
		}
		// Killed before the rename, and after it; some kills left the temporary file.
		EXPECT_GE(nOld, 3);
		EXPECT_GE(nNew, 2);
		EXPECT_GE(nLeft, 1);
	}
}

// The id of a process that has ended.
pid_t EndedProcess()
{
	const pid_t pid = fork();
	if (pid == 0) _exit(0);
	waitpid(pid, nullptr, 0);
	return pid;
}

// The game starts by removing what killed writers of its saves left; files
// of a writer still running, and others, stay.
TEST(SaveKill, TheStartRemovesTheTemporariesOfEndedWriters)
{
	CScratchDir dir("savekill");
	MakeScriptedGame(dir);
	const std::string ended = std::to_string(EndedProcess());
	const std::string running = std::to_string(getppid());
	const struct {
		std::string name;
		bool bKept;
	} files[] = {
		{"00.dat." + ended + ".0.tmp", false},
		{"02.dat." + ended + ".17.tmp", false},
		{"opt.dat." + ended + ".3.tmp", false},
		{"01.dat." + running + ".0.tmp", true},
		{"00.dat." + ended + ".tmp", true},
		{"00.dat.x" + ended + ".0.tmp", true},
		{"map.dat." + ended + ".0.tmp", true},
		{"00.dat", true},
	};
	for (const auto& f : files) dir.Write("game/data/" + f.name, "x");
	ASSERT_EQ(std::system((std::string(VERNOA_RUN_PATH) + " game --frames 1 --log run.log").c_str()), 0);
	for (const auto& f : files) EXPECT_EQ(std::filesystem::exists("game/data/" + f.name), f.bKept) << f.name;
}

}  // namespace
