#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/pngfile.h"
#include "tests/fixtures/scratchdir.h"
#include "tests/fixtures/scriptedgame.h"

namespace {

namespace fs = std::filesystem;

// A case folder named after the scratch folder, so its pictures and log in
// the build folder are its own; they go with the fixture.
class ReplayCaseTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		MakeScriptedGame(dir_);
		name_ = fs::current_path().filename().string();
		fs::create_directory(name_);
	}
	void TearDown() override { fs::remove_all(fs::path(VERNOA_BUILD_DIR) / "replay" / name_); }

	void WriteCase(const std::string& text) { dir_.Write(name_ + "/case.txt", text); }
	// The exit code; *pOut gets what the driver printed.
	int Replay(const char* pOption = "", std::string* pOut = nullptr)
	{
		const std::string command = std::string(VERNOA_REPLAY_PATH) + " " + VERNOA_BUILD_DIR + " " + name_ + " " +
			pOption + " >out.txt 2>&1";
		const int nCode = WEXITSTATUS(std::system(command.c_str()));
		if (pOut) *pOut = ReadFileBytes("out.txt");
		return nCode;
	}

	CScratchDir dir_{"replaycase"};
	std::string name_;
};

TEST_F(ReplayCaseTest, StoredPicturesAndLogLinesDecide)
{
	// Without a message database the game reports it at start-up.
	WriteCase("frames 2\ngame ../game\nlog msgdb\nshot 2\n");
	std::string out;
	EXPECT_EQ(Replay("", &out), 1);
	EXPECT_NE(out.find("no stored picture"), std::string::npos) << out;
	ASSERT_EQ(Replay("--update"), 0);
	EXPECT_TRUE(fs::exists(name_ + "/0002.png"));
	EXPECT_EQ(Replay(), 0);

	// One pixel of the stored picture changed.
	std::vector<uint32_t> pixels;
	int w = 0, h = 0;
	ASSERT_TRUE(PlatformLoadPng((name_ + "/0002.png").c_str(), &pixels, &w, &h));
	pixels[3 * w + 5] = 0x123456;
	ASSERT_TRUE(PlatformSavePng((name_ + "/0002.png").c_str(), pixels.data(), w, h, w * 4));
	EXPECT_EQ(Replay("", &out), 1);
	EXPECT_NE(out.find("1 of 19200 pixels differ; the first at (5, 3) is 000000, stored 123456"), std::string::npos)
		<< out;

	// Log lines that are missing, out of order, or must not be there.
	ASSERT_EQ(Replay("--update"), 0);
	for (const char* pLogs : {"log no such line\n", "nolog msgdb\n", "log msgdb\nlog msgdb\nlog msgdb\nlog msgdb\n"}) {
		WriteCase(std::string("frames 2\ngame ../game\nshot 2\n") + pLogs);
		EXPECT_EQ(Replay("", &out), 1) << pLogs;
		EXPECT_NE(out.find("the log: "), std::string::npos) << out;
	}
}

TEST_F(ReplayCaseTest, UpdateRemovesPicturesOfShotsNoLongerTaken)
{
	WriteCase("frames 3\ngame ../game\nshot 1\nshot 3\n");
	ASSERT_EQ(Replay("--update"), 0);
	WriteCase("frames 3\ngame ../game\nshot 3\n");
	ASSERT_EQ(Replay("--update"), 0);
	EXPECT_FALSE(fs::exists(name_ + "/0001.png"));
	EXPECT_TRUE(fs::exists(name_ + "/0003.png"));
}

TEST_F(ReplayCaseTest, OverlaidSourcesTreesAndWrittenFilesAreChecked)
{
	// Scripts made from their sources over the game; the options file is written at exit.
	fs::create_directories(name_ + "/sources/script");
	dir_.Write(name_ + "/sources/script/app.txt", "*INIT\n@APP FPS 60\n@END\n");
	dir_.Write(name_ + "/sources/script/scene.txt", "*START\n@END\n");
	WriteCase("frames 2\ngame ../game\noverlay sources\ntree 2\nlog process   P_APP running shown\nfile data/opt.dat\n");
	std::string out;
	EXPECT_EQ(Replay("", &out), 1);
	EXPECT_NE(out.find("opt.dat: no stored file"), std::string::npos) << out;
	ASSERT_EQ(Replay("--update"), 0);
	EXPECT_EQ(fs::file_size(name_ + "/opt.dat"), 144u);
	EXPECT_EQ(Replay(), 0);

	std::fstream stored(name_ + "/opt.dat", std::ios::in | std::ios::out | std::ios::binary);
	stored.seekp(20);
	stored.put('\x7f');
	stored.close();
	EXPECT_EQ(Replay("", &out), 1);
	EXPECT_NE(out.find("144 bytes written, 144 stored; they differ from byte 20"), std::string::npos) << out;

	// A source the generator refuses: the case cannot run.
	dir_.Write(name_ + "/sources/messages.txt", "one\n");
	EXPECT_EQ(Replay("", &out), 2);
	EXPECT_NE(out.find("cannot make"), std::string::npos) << out;
}

TEST_F(ReplayCaseTest, APutSlotIsTheGameFoldersBeforeTheRun)
{
	// The game writes no slot, so the slot checked after the run is the one put.
	fs::create_directories(name_ + "/sources/script");
	fs::create_directories(name_ + "/slots");
	dir_.Write(name_ + "/sources/script/scene.txt", "*START\n@END\n");
	dir_.Write(name_ + "/slots/00.dat", "a slot to start from");
	dir_.Write(name_ + "/00.dat", "a slot to start from");
	for (const char* pPut : {"put data/00.dat slots/00.dat\n", "put data/00.dat\n"}) {
		WriteCase(std::string("frames 2\ngame ../game\noverlay sources\nfile data/00.dat\n") + pPut);
		std::string out;
		EXPECT_EQ(Replay("", &out), 0) << pPut << out;
	}
	// Without the put the run's slot is a new game's.
	WriteCase("frames 2\ngame ../game\noverlay sources\nfile data/00.dat\n");
	EXPECT_EQ(Replay(), 1);
}

// A new game's save point, entered: its area's line is in the log only
// when the case asks for the areas.
TEST_F(ReplayCaseTest, AreasPutEachAreaEnteredInTheLog)
{
	fs::create_directories(name_ + "/sources/script");
	dir_.Write(name_ + "/sources/script/scene.txt", "*START\n@APP GAMEDATA LOAD 0\n@SCENE GAME\n@END\n");
	dir_.Write(name_ + "/sources/script/stage00.txt", "*enter\n@END\n*A00_IN00\n@END\n");
	const std::string checks = "frames 10\ngame ../game\noverlay sources\nlog area stage00.txt *A00_IN00\n";
	WriteCase(checks + "areas\n");
	std::string out;
	EXPECT_EQ(Replay("", &out), 0) << out;
	WriteCase(checks);
	EXPECT_EQ(Replay("", &out), 1) << out;
	EXPECT_NE(out.find("missing from the log: area stage00.txt *A00_IN00"), std::string::npos) << out;
}

// With --plan the case's plan plays first and its input becomes the case's.
TEST_F(ReplayCaseTest, APlanGivesTheCaseItsInput)
{
	WriteCase("frames 4\ngame ../game\n");
	dir_.Write(name_ + "/plan.txt", "wait 2\npress A\n");
	std::string out;
	ASSERT_EQ(Replay("--plan", &out), 0) << out;
	EXPECT_EQ(ReadFileBytes(name_ + "/input.txt"), "# frame 1: wait 2\n2 0\n# frame 3: press A\n1 10\n1 0\n");
	dir_.Write(name_ + "/plan.txt", "wait 5\n");
	EXPECT_EQ(Replay("--plan", &out), 2);
	EXPECT_NE(out.find("the plan did not play to its end within the case's frames"), std::string::npos) << out;
}

TEST_F(ReplayCaseTest, CasesThatCannotRunExitTwo)
{
	for (const char* pCase : {"", "frames x\n", "frames 2\nshot 3\n", "frames 2\nshoot 1\n", "frames 2\ngame ../none\n",
			 "frames 2\ntree 3\n", "frames 2\nfile ../x.dat\n", "frames 2\nfile /x.dat\n", "frames 2\nput ../x.dat\n",
			 "frames 2\nput data/00.dat none.dat\n", "frames 2\nareas all\n"}) {
		WriteCase(pCase);
		std::string out;
		EXPECT_EQ(Replay("", &out), 2) << pCase;
		EXPECT_EQ(out.rfind("vernoa-replay: ", 0), 0u) << out;
	}
}

}  // namespace
