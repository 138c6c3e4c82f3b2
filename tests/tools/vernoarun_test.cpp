#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/littleendian.h"
#include "platform/pngfile.h"
#include "platform/synth.h"
#include "tests/fixtures/audiofiles.h"
#include "tests/fixtures/gamedir.h"
#include "tests/fixtures/scratchdir.h"

namespace {

// The exit code; *pError gets what the runner wrote to its error output.
int RunTool(const std::string& args, std::string* pError = nullptr)
{
	const std::string command = std::string(VERNOA_RUN_PATH) + " " + args + " 2>stderr.txt";
	const int nCode = WEXITSTATUS(std::system(command.c_str()));
	if (pError) *pError = ReadFileBytes("stderr.txt");
	return nCode;
}

TEST(VernoaRun, WritesTheDrawnFramesAndTheDebugOutput)
{
	CScratchDir dir("vernoarun");
	std::system("mkdir -p game/data");
	ASSERT_EQ(RunTool("game --frames 3 --shot 1:one.png --shot 3:three.png --log run.log"), 0);
	int w = 0, h = 0;
	std::vector<uint32_t> one, three;
	ASSERT_TRUE(PlatformLoadPng("three.png", &three, &w, &h));
	ASSERT_EQ(w, 160);
	ASSERT_EQ(h, 120);
	ASSERT_TRUE(PlatformLoadPng("one.png", &one, &w, &h));
	EXPECT_EQ(one, three);
	// Nothing is drawn yet: the cleared screen.
	for (uint32_t v : three) ASSERT_EQ(v, 0u);
	// The options file is written at exit; the missing database is reported.
	EXPECT_NE(ReadFileBytes("run.log").find("msgdb"), std::string::npos);
	std::ifstream opt("game/data/opt.dat", std::ios::binary | std::ios::ate);
	EXPECT_EQ((int)opt.tellg(), 144);
}

// The music volume that the run left in the options file, or -1.
int SavedMusicVolume()
{
	std::ifstream opt("game/data/opt.dat", std::ios::binary);
	uint8_t block[144] = {};
	if (!opt.read(reinterpret_cast<char*>(block), sizeof(block))) return -1;
	return (int)ReadLe32(block + 24);  // after the version, the sum, WinX, WinY and WinSize
}

TEST(VernoaRun, InputWordsReachTheShellOnTheirFrames)
{
	CScratchDir dir("vernoarun");
	std::system("mkdir -p game/data && printf '# START on frame 3, RIGHT on 4\\n2 0\\n1 4000\\n1 8\\n' > input.txt");
	// START opens the options window, whose first row takes RIGHT from the next frame on.
	ASSERT_EQ(RunTool("game --frames 3 --input input.txt"), 0);
	EXPECT_EQ(SavedMusicVolume(), 5);
	ASSERT_EQ(RunTool("game --frames 4 --input input.txt"), 0);
	EXPECT_EQ(SavedMusicVolume(), 6);
	std::system("printf '2 0\\n1 8000\\n' > bad.txt");
	EXPECT_EQ(RunTool("game --frames 3 --input bad.txt"), 2);
	EXPECT_EQ(RunTool("game --frames 3 --input missing.txt"), 2);
}

// Keys named in the input are held over their run's frames, as the keyboard would hold them.
TEST(VernoaRun, InputKeysReachTheGame)
{
	CScratchDir dir("vernoarun");
	std::system("mkdir -p game/data && printf '2 0\\n1 0 keys enter\\n1 0 mouse 10 20 left keys right\\n' > input.txt");
	ASSERT_EQ(RunTool("game --frames 4 --input input.txt"), 0);
	EXPECT_EQ(SavedMusicVolume(), 6);
}

TEST(VernoaRun, RefusesBadMouseAndKeyFields)
{
	CScratchDir dir("vernoarun");
	std::system("mkdir -p game/data");
	const struct {
		const char* pLine;
		const char* pError;
	} cases[] = {
		{"1 0 mouse 10", "line 2: mouse needs X and Y"},
		{"1 0 mouse 10 x", "line 2: mouse needs X and Y"},
		{"1 0 mouse 10 99999", "line 2: mouse needs X and Y"},
		{"1 0 keys f2 nokey", "line 2: unknown key"},
		{"1 0 keys r", "line 2: unknown key"},
		{"1 0 mouse 1 2 middle", "line 2: expected mouse or keys"},
		{"1 0 keys f2 mouse 1 2", "line 2: unknown key"},
		{"1 8000 keys f2", "line 2: the word has bits beyond the controls"},
	};
	for (const auto& c : cases) {
		dir.Write("input.txt", std::string("# a comment\n") + c.pLine + "\n");
		std::string error;
		EXPECT_EQ(RunTool("game --frames 1 --input input.txt", &error), 2) << c.pLine;
		EXPECT_NE(error.find(c.pError), std::string::npos) << c.pLine << ": " << error;
	}
}

TEST(VernoaRun, WritesTheProcessTreeAfterTheFramesAsked)
{
	CScratchDir dir("vernoarun");
	std::system("mkdir -p game/data");
	ASSERT_EQ(RunTool("game --frames 2 --tree 1 --tree 2 --log run.log"), 0);
	// In the kernel's walk order, with the options window paused and hidden.
	const std::string tree = "process GLOBAL running shown\nprocess   P_SCENE running shown\n"
		"process   P_OPTION paused hidden\nprocess   P_APP running shown\n";
	const std::string log = ReadFileBytes("run.log");
	const size_t nFirst = log.find("process tree after frame 1\n" + tree);
	EXPECT_NE(nFirst, std::string::npos) << log;
	EXPECT_NE(log.find("process tree after frame 2\n" + tree, nFirst), std::string::npos) << log;
}

// A run's clock is its frames at the game's frame rate, however fast it runs.
TEST(VernoaRun, PlayTimeCountsTheFramesRun)
{
	CScratchDir dir("vernoarun");
	std::system("mkdir -p game/data/script");
	dir.Write("game/data/script/app.txt", "*INIT\r\n@APP FPS 50\r\n@APP GAMEDATA PLAYTIME START\r\n@END\r\n");
	// The scene script's first line runs in frame 3, the lines after the wait in frame 103.
	dir.Write("game/data/script/scene.txt",
		"*START\r\n@WAIT 100\r\n@APP GAMEDATA PLAYTIME END\r\n@APP GAMEDATA SAVE\r\n@END\r\n");
	ASSERT_EQ(RunTool("game --frames 110"), 0);
	std::ifstream save("game/data/00.dat", std::ios::binary);
	uint8_t block[272] = {};
	ASSERT_TRUE(save.read(reinterpret_cast<char*>(block), sizeof(block)));
	EXPECT_EQ(ReadLe32(block + 168), 102u * 20u);  // the frames before frame 103, 20 ms each
}

// The samples of a WAV file the runner wrote, after checking its header.
std::vector<int16_t> WavSamples(const std::string& path)
{
	const std::string bytes = ReadFileBytes(path);
	const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data());
	EXPECT_GE(bytes.size(), 44u);
	if (bytes.size() < 44) return {};
	EXPECT_EQ(bytes.substr(0, 4), "RIFF");
	EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
	EXPECT_EQ(ReadLe16(p + 22), 2u);
	EXPECT_EQ(ReadLe32(p + 24), (uint32_t)AUDIO_RATE);
	EXPECT_EQ(ReadLe16(p + 34), 16u);
	EXPECT_EQ(ReadLe32(p + 40), bytes.size() - 44);
	std::vector<int16_t> samples((bytes.size() - 44) / 2);
	for (size_t i = 0; i < samples.size(); ++i) samples[i] = (int16_t)ReadLe16(p + 44 + 2 * i);
	return samples;
}

// The loudest sample of frames nFirst to nLast (from 1), a frame's share of
// the output being AUDIO_RATE / 70 stereo frames.
int Peak(const std::vector<int16_t>& samples, int nFirst, int nLast)
{
	constexpr size_t FRAME_SAMPLES = AUDIO_RATE / 70 * 2;
	int nPeak = 0;
	for (size_t i = (size_t)(nFirst - 1) * FRAME_SAMPLES; i < (size_t)nLast * FRAME_SAMPLES && i < samples.size(); ++i)
		nPeak = std::max(nPeak, std::abs((int)samples[i]));
	return nPeak;
}

// What the game plays, sounds and music, goes to the file as the device
// would get it, the same on every run: the music asked for in frame 3 is
// heard from frame 3 on however long its sound font takes to load, and the
// sound of START in frame 8 begins in frame 8's share.
TEST(VernoaRun, WavHoldsWhatTheGamePlaysTheSameEveryRun)
{
	CScratchDir dir;
	std::system("mkdir -p game/data/script");
	dir.Write("game/data/script/app.txt", "*INIT\r\n@GOS SOUND LOAD 2 " + InGame("data/sound/cancel.wav") + "\r\n@END\r\n");
	const std::string midi = dir.Write("one.mid", OneNoteMidi());
	dir.Write("game/data/script/scene.txt", "*START\r\n@GOS MUSIC LOAD " + midi + "\r\n@GOS MUSIC PLAY\r\n@END\r\n");
	dir.Write("start.txt", "7 0\n1 4000\n");
	ASSERT_EQ(RunTool("game --frames 20 --input start.txt --wav one.wav"), 0);
	ASSERT_EQ(RunTool("game --frames 20 --input start.txt --wav two.wav"), 0);
	ASSERT_EQ(RunTool("game --frames 20 --wav quiet.wav"), 0);
	const std::vector<int16_t> one = WavSamples("one.wav"), quiet = WavSamples("quiet.wav");
	ASSERT_EQ(one.size(), (size_t)AUDIO_RATE / 70 * 2 * 20);
	EXPECT_EQ(ReadFileBytes("one.wav"), ReadFileBytes("two.wav"));
	EXPECT_EQ(Peak(one, 1, 2), 0);
	if (PlatformSynthHasSoundfont()) {
		EXPECT_GT(Peak(one, 3, 3), 0);
	}
	const size_t nStart = (size_t)AUDIO_RATE / 70 * 2 * 7;
	ASSERT_EQ(quiet.size(), one.size());
	EXPECT_TRUE(std::equal(one.begin(), one.begin() + nStart, quiet.begin()));
	EXPECT_FALSE(std::equal(one.begin() + nStart, one.begin() + nStart + AUDIO_RATE / 70 * 2, quiet.begin() + nStart));
	EXPECT_EQ(RunTool("game --frames 1 --wav missing/one.wav"), 2);
}

TEST(VernoaRun, RefusesBadCommandLines)
{
	CScratchDir dir("vernoarun");
	std::system("mkdir -p game");
	for (const char* args : {"", "game", "game --frames", "game --frames x", "game --frames 2 --shot 3:a.png",
			 "game --frames 2 --shot a.png", "game --frames 2 --shot 1:", "missing --frames 1",
			 "game --frames 1 --bogus", "game --frames 1 --input ''", "game --frames 1 --log ''",
			 "game --frames 2 --tree 3", "game --frames 2 --tree 0", "game --frames 2 --tree", "game --frames 1 --args",
			 "game --frames 1 --wav", "game --frames 1 --times"}) {
		std::string error;
		EXPECT_EQ(RunTool(args, &error), 2) << args;
		EXPECT_EQ(error.rfind("vernoa-run: ", 0), 0u) << args << ": " << error;
	}
}

TEST(VernoaRun, AShotThatCannotBeWrittenExitsOne)
{
	CScratchDir dir("vernoarun");
	std::system("mkdir -p game/data");
	std::string error;
	EXPECT_EQ(RunTool("game --frames 2 --shot 1:missing/one.png --shot 2:two.png", &error), 1);
	EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
	std::ifstream two("two.png");
	EXPECT_TRUE(two.good());
}

}  // namespace
