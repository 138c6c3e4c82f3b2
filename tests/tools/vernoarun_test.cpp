#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/littleendian.h"
#include "platform/pngfile.h"
#include "platform/synth.h"
#include "system/gamedata/gamedata.h"
#include "system/gamedata/gamedatafile.h"
#include "system/gamedata/savefile.h"
#include "tests/fixtures/audiofiles.h"
#include "tests/fixtures/gamedir.h"
#include "tests/fixtures/scratchdir.h"
#include "tests/fixtures/scriptedgame.h"
#include "tools/runrandom.h"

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
	MakeScriptedGame(dir);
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

TEST(VernoaRun, AnOptionsFileThatCannotBeWrittenIsReported)
{
	CScratchDir dir("vernoarun");
	MakeScriptedGame(dir);
	std::system("mkdir -p game/data/opt.dat");  // the new file cannot take its place
	ASSERT_EQ(RunTool("game --frames 3 --log run.log"), 0);
	const std::string log = ReadFileBytes("run.log");
	const std::string want = reinterpret_cast<const char*>(u8"data/opt.dat : オプションを保存できませんでした");
	EXPECT_NE(log.find(want), std::string::npos) << log;
}

// A script that the game runs and cannot load, or that holds no command
// line, ends the run with a message naming it.
TEST(VernoaRun, AScriptThatCannotRunEndsTheRunNamingIt)
{
	const struct {
		const char* pScript;
		const char* pText;  // nullptr: no file
	} cases[] = {
		{"scene.txt", nullptr},
		{"app.txt", ""},
		{"scene.txt", "// nothing but a comment\r\n\r\n*START\r\n"},
		{"stage00.txt", nullptr},
		{"stage00.txt", " \t\r\n"},
	};
	for (const auto& c : cases) {
		CScratchDir dir("vernoarun");
		MakeScriptedGame(dir);
		dir.Write("game/data/script/scene.txt", "*START\r\n@SCENE GAME\r\n@WAIT 10000\r\n");
		dir.Write("game/data/script/stage00.txt", "*enter\r\n@END\r\n*A00_IN00\r\n@END\r\n");
		const std::string path = std::string("game/data/script/") + c.pScript;
		std::filesystem::remove(path);
		if (c.pText) dir.Write(path, c.pText);
		EXPECT_NE(RunTool("game --frames 10 --log run.log"), 0) << c.pScript;
		const std::string log = ReadFileBytes("run.log");
		EXPECT_NE(log.find(std::string("data/script/") + c.pScript + " : "), std::string::npos) << c.pScript << log;
	}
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
	MakeScriptedGame(dir);
	std::system("printf '# START on frame 3, RIGHT on 4\\n2 0\\n1 4000\\n1 8\\n' > input.txt");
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
	MakeScriptedGame(dir);
	std::system("printf '2 0\\n1 0 keys enter\\n1 0 mouse 10 20 left keys right\\n' > input.txt");
	ASSERT_EQ(RunTool("game --frames 4 --input input.txt"), 0);
	EXPECT_EQ(SavedMusicVolume(), 6);
}

TEST(VernoaRun, RefusesBadMouseAndKeyFields)
{
	CScratchDir dir("vernoarun");
	MakeScriptedGame(dir);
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
	MakeScriptedGame(dir);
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
	// Paths inside the game folder: a script's file name has room for 50 characters.
	std::filesystem::create_directories("game/data/script");
	std::filesystem::create_directories("game/data/sound");
	std::filesystem::copy_file(InGame("data/sound/cancel.wav"), "game/data/sound/cancel.wav");
	dir.Write("game/data/script/app.txt", "*INIT\r\n@GOS SOUND LOAD 2 data/sound/cancel.wav\r\n@END\r\n");
	dir.Write("game/data/one.mid", OneNoteMidi());
	dir.Write("game/data/script/scene.txt", "*START\r\n@GOS MUSIC LOAD data/one.mid\r\n@GOS MUSIC PLAY\r\n@END\r\n");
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

// The loudest sample of frames nFirst to nLast in decibels under full scale.
double PeakDb(const std::vector<int16_t>& samples, int nFirst, int nLast)
{
	return 20.0 * std::log10(std::max(Peak(samples, nFirst, nLast), 1) / 32768.0);
}

// The built game's den, in from the gallery: the hero presses A every 12
// frames from frame 41, a swing every 20, while its bats and its wasp come at
// it, beside the den's music. Up to frame 160 it only swings; by frame 700 it
// has been hurt, its hearts run low, three of them are dead and the shutter
// door has opened.
class CDenFight {
public:
	static constexpr int FRAMES = 700;
	static constexpr int SWINGS_FIRST = 41;
	static constexpr int SWINGS_LAST = 160;

	CDenFight()
	{
		std::filesystem::copy(GAME_DIR_PATH, "game", std::filesystem::copy_options::recursive);
		dir_.Write("game/data/script/scene.txt", "*START\r\n@APP GAMEDATA LOAD 0\r\n@SCENE GAME\r\n@END\r\n");
		std::string input = "40 0\n";
		for (int nFrame = 41; nFrame <= FRAMES; nFrame += 12) input += "1 10\n11 0\n";
		dir_.Write("fight.txt", input);
	}
	// What the fight plays at the options' music and sound volumes (0 to 10).
	std::vector<int16_t> Play(int32_t nBgm, int32_t nSe)
	{
		OPTDATA opt;
		opt.BgmVolume = nBgm;
		opt.SeVolume = nSe;
		EXPECT_EQ(CGameDataFile<OPTDATA>::Save("game/data/opt.dat", &opt, OPTDATA_VERSION), 1);
		const std::string run = "game --frames " + std::to_string(FRAMES) + " --start quarry.txt '*A02_IN00'";
		EXPECT_EQ(RunTool(run + " --input fight.txt --wav fight.wav"), 0);
		return WavSamples("fight.wav");
	}

private:
	CScratchDir dir_{"vernoarun"};
};

// With the music and the sounds at their full volume the fight never reaches
// full scale: its loudest moment stays more than a decibel under it.
TEST(VernoaRun, AFightAtFullVolumeStaysUnderFullScale)
{
	CDenFight fight;
	const std::vector<int16_t> loud = fight.Play(OPTDATA_VOLUME_MAX, OPTDATA_VOLUME_MAX);
	ASSERT_EQ(loud.size(), (size_t)AUDIO_RATE / 70 * 2 * CDenFight::FRAMES);
	EXPECT_LT(PeakDb(loud, 1, CDenFight::FRAMES), -1.0);
}

// At the default options the sounds stand out of the music by what the
// volumes' curves make of the soundfont's music: the swings alone and the
// whole fight raise the music's peak by these decibels. The music alone is
// the same fight with the sound at 0, 25 dB under the default.
TEST(VernoaRun, AtTheDefaultOptionsAFightStandsOutOfTheMusic)
{
	if (!PlatformSynthHasSoundfont()) GTEST_SKIP() << "no General MIDI soundfont";
	const struct {
		const char* pFont;
		double fSwings;
		double fFight;
	} figures[] = {
		{"TimGM6mb.sf2", 5.35, 8.40},
		{"FluidR3_GM.sf2", 1.93, 5.01},
	};
	CDenFight fight;
	const OPTDATA defaults;
	const std::vector<int16_t> mix = fight.Play(defaults.BgmVolume, defaults.SeVolume);
	const std::vector<int16_t> music = fight.Play(defaults.BgmVolume, 0);
	const auto Over = [&](int nFirst, int nLast) { return PeakDb(mix, nFirst, nLast) - PeakDb(music, nFirst, nLast); };
	const double fSwings = Over(CDenFight::SWINGS_FIRST, CDenFight::SWINGS_LAST);
	const double fFight = Over(1, CDenFight::FRAMES);
	const std::string font = std::filesystem::canonical(PlatformSynthSoundfont()).filename().string();
	bool bKnown = false;
	for (const auto& f : figures) {
		if (font != f.pFont) continue;
		bKnown = true;
		EXPECT_NEAR(fSwings, f.fSwings, 0.25) << font;
		EXPECT_NEAR(fFight, f.fFight, 0.25) << font;
	}
	// Another soundfont's music is its own: the fight still stands out of it.
	if (!bKnown) {
		EXPECT_GT(fFight, 3.0) << font;
	}
}

// A game folder of scripts alone: the scene starts the game at save slot 0's
// save point, "tiny.txt" is the stage with the label given.
void WriteTinyGame(const CScratchDir& dir, const std::string& stage)
{
	MakeScriptedGame(dir);
	dir.Write("game/data/script/scene.txt", "*START\r\n@APP GAMEDATA LOAD 0\r\n@SCENE GAME\r\n@END\r\n");
	dir.Write("game/data/script/tiny.txt", "*enter\r\n@END\r\n" + stage);
}

// The debug output's lines that begin with the text, each after the frame line before it.
std::vector<std::string> FramedLines(const std::string& log, const std::string& head)
{
	std::vector<std::string> lines;
	std::string frame;
	size_t nAt = 0;
	while (nAt < log.size()) {
		const size_t nEnd = std::min(log.find('\n', nAt), log.size());
		const std::string line = log.substr(nAt, nEnd - nAt);
		if (line.rfind("frame ", 0) == 0) frame = line;
		if (line.rfind(head, 0) == 0) lines.push_back(frame + ": " + line);
		nAt = nEnd + 1;
	}
	return lines;
}

// Each area entered: its stage and label, a hash of the state its labels
// began with, and the pools in use after them.
TEST(VernoaRun, StartAndWatchShowTheAreasEnteredWithTheirPools)
{
	CScratchDir dir("vernoarun");
	// Entered first with the stage flag off, which it turns on; then again.
	WriteTinyGame(dir, "*A00\r\n@IF SFLG00 = 0\r\n@SFLG00 ON\r\n@AREA CHNG *A00\r\n@ENDIF\r\n@END\r\n");
	ASSERT_EQ(RunTool("game --frames 40 --start tiny.txt *A00 --watch --log run.log"), 0);
	const std::vector<std::string> areas = FramedLines(ReadFileBytes("run.log"), "area ");
	ASSERT_EQ(areas.size(), 2u) << ReadFileBytes("run.log");
	const std::string head[] = {"frame 7: area tiny.txt *A00 state ", "frame 21: area tiny.txt *A00 state "};
	std::string states[2];
	for (int i = 0; i < 2; ++i) {
		const std::string& line = areas[i];
		ASSERT_EQ(line.rfind(head[i], 0), 0u) << line;
		states[i] = line.substr(head[i].size(), 16);
		const std::string pools = line.substr(line.find(" pools ") + 7);
		// In the kernel's walk order, in whole units of 32 bytes.
		EXPECT_EQ(pools.rfind("GLOBAL=", 0), 0u) << line;
		EXPECT_LT(pools.find(" P_GAME="), pools.find(" P_AREA=")) << line;
		EXPECT_LT(pools.find(" P_AREA="), pools.find(" P_MONS=")) << line;
		const size_t nBytes = pools.find(" P_AREA=") + 8;
		EXPECT_EQ(std::stoul(pools.substr(nBytes)) % 32, 0u) << line;
	}
	EXPECT_NE(states[0], states[1]);
	// The slot was written before the start.
	EXPECT_NE(ReadFileBytes("game/data/00.dat").find("tiny.txt"), std::string::npos);
}

// Reported once at its 10,000th frame; an event that ends before it is not.
TEST(VernoaRun, WatchReportsAnEventThatRunsTenThousandFrames)
{
	CScratchDir dir("vernoarun");
	WriteTinyGame(dir, "*A00\r\n@IF SFLG00 = 0\r\n@SFLG00 ON\r\n@EVENT *SHORT\r\n@ENDIF\r\n@EVENT *STUCK\r\n@END\r\n"
		"*SHORT\r\n@WAIT 5000\r\n@AREA CHNG *A00\r\n@END\r\n*STUCK\r\n@WAIT 30000\r\n@ENDEVENT\r\n@END\r\n");
	ASSERT_EQ(RunTool("game --frames 16000 --start tiny.txt *A00 --watch --log run.log"), 0);
	const std::vector<std::string> areas = FramedLines(ReadFileBytes("run.log"), "area ");
	ASSERT_EQ(areas.size(), 2u);
	EXPECT_EQ(areas[1].rfind("frame 5024: ", 0), 0u) << areas[1];
	const std::vector<std::string> events = FramedLines(ReadFileBytes("run.log"), "event ");
	ASSERT_EQ(events.size(), 1u);
	EXPECT_EQ(events[0], "frame 15023: event *STUCK has run for 10000 frames");
}

// The lines of the debug output that begin with the text.
std::vector<std::string> LinesBeginning(const std::string& log, const std::string& head)
{
	std::vector<std::string> lines;
	std::istringstream in(log);
	for (std::string line; std::getline(in, line);)
		if (line.rfind(head, 0) == 0) lines.push_back(line);
	return lines;
}

// An area line at each entry, the watch's own when it watches; no hero
// where the area places none.
TEST(VernoaRun, AreasTraceEachEntry)
{
	CScratchDir dir("vernoarun");
	WriteTinyGame(dir, "*A00\r\n@IF SFLG00 = 0\r\n@SFLG00 ON\r\n@AREA CHNG *A00\r\n@ENDIF\r\n@END\r\n");
	ASSERT_EQ(RunTool("game --frames 40 --start tiny.txt *A00 --areas --hero --log run.log"), 0);
	const std::string log = ReadFileBytes("run.log");
	EXPECT_EQ(LinesBeginning(log, "area "), std::vector<std::string>(2, "area tiny.txt *A00")) << log;
	EXPECT_TRUE(LinesBeginning(log, "hero ").empty()) << log;
	ASSERT_EQ(RunTool("game --frames 40 --start tiny.txt *A00 --areas --watch --log watch.log"), 0);
	const std::vector<std::string> watched = LinesBeginning(ReadFileBytes("watch.log"), "area ");
	ASSERT_EQ(watched.size(), 2u);
	for (const std::string& line : watched) EXPECT_EQ(line.rfind("area tiny.txt *A00 state ", 0), 0u) << line;
}

// The built game's village: a line every frame from the area's first; the
// hero walks west from the yard's road, then south; at the square the
// elder's greeting holds it.
TEST(VernoaRun, HeroTraceFollowsTheHeroEveryFrame)
{
	CScratchDir dir("vernoarun");
	std::filesystem::copy(GAME_DIR_PATH, "game", std::filesystem::copy_options::recursive);
	dir.Write("game/data/script/scene.txt", "*START\r\n@APP GAMEDATA LOAD 0\r\n@SCENE GAME\r\n@END\r\n");
	dir.Write("input.txt", "60 0\n20 4\n10 2\n");
	ASSERT_EQ(RunTool("game --frames 100 --start stage00.txt *A00_IN01 --input input.txt --hero --log walk.log"), 0);
	const std::vector<std::string> walk = LinesBeginning(ReadFileBytes("walk.log"), "hero ");
	ASSERT_EQ(walk.size(), 94u);
	for (size_t i = 0; i < walk.size(); ++i) ASSERT_EQ(walk[i].rfind("hero " + std::to_string(7 + i) + " ", 0), 0u);
	EXPECT_EQ(walk[60 - 7], "hero 60 600 220 VEC_L walk 6/6");
	EXPECT_EQ(walk[61 - 7], "hero 61 599 220 VEC_L walk 6/6");
	EXPECT_EQ(walk[80 - 7], "hero 80 582 220 VEC_L walk 6/6");
	EXPECT_EQ(walk[100 - 7], "hero 100 582 228 VEC_D walk 6/6");
	ASSERT_EQ(RunTool("game --frames 20 --start stage00.txt *A00_IN00 --hero --log held.log"), 0);
	const std::vector<std::string> held = LinesBeginning(ReadFileBytes("held.log"), "hero ");
	ASSERT_FALSE(held.empty());
	EXPECT_EQ(held.back(), "hero 20 312 460 VEC_U walk 6/6 held");
}

// A plan walks the hero from the yard's road to a pixel; the input it
// recorded plays the same walk. A plan cut short by the frames, or stuck,
// fails, and what it gave so far is recorded.
TEST(VernoaRun, APlanPlaysAndRecordsInputThatPlaysTheSame)
{
	CScratchDir dir("vernoarun");
	std::filesystem::copy(GAME_DIR_PATH, "game", std::filesystem::copy_options::recursive);
	dir.Write("game/data/script/scene.txt", "*START\r\n@APP GAMEDATA LOAD 0\r\n@SCENE GAME\r\n@END\r\n");
	dir.Write("plan.txt", "until free\nwalk 580 230\nmark there\nwait 5\n");
	const std::string start = "game --start stage00.txt *A00_IN01 --hero ";
	std::string error;
	ASSERT_EQ(RunTool(start + "--frames 200 --plan plan.txt --record input.txt --log plan.log >out.txt", &error), 0)
		<< error;
	const std::string out = ReadFileBytes("out.txt");
	const std::vector<std::string> planned = LinesBeginning(ReadFileBytes("plan.log"), "hero ");
	ASSERT_FALSE(planned.empty());
	// There after frame 33, then 5 frames of nothing.
	EXPECT_EQ(out, "mark there frame 34\nplan: 38 frames\n");
	EXPECT_EQ(planned.back(), "hero 38 580 230 VEC_L walk 6/6");
	EXPECT_EQ(std::find(planned.begin(), planned.end(), "hero 32 581 230 VEC_L walk 6/6") + 1,
		std::find(planned.begin(), planned.end(), "hero 33 580 230 VEC_L walk 6/6"));
	ASSERT_EQ(RunTool(start + "--frames 200 --input input.txt --log input.log"), 0);
	std::vector<std::string> replayed = LinesBeginning(ReadFileBytes("input.log"), "hero ");
	replayed.resize(planned.size());
	EXPECT_EQ(planned, replayed);

	EXPECT_EQ(RunTool(start + "--frames 10 --plan plan.txt --record short.txt", &error), 1);
	EXPECT_NE(error.find("the plan goes on after frame 10"), std::string::npos) << error;
	// The river north of the bridge.
	dir.Write("stuck.txt", "walk 600 150\n");
	EXPECT_EQ(RunTool(start + "--frames 400 --plan stuck.txt --record stuck-input.txt", &error), 1);
	EXPECT_NE(error.find("stuck.txt:1: \"walk 600 150\": stuck at 600 "), std::string::npos) << error;
	EXPECT_EQ(ReadFileBytes("stuck-input.txt").rfind("# frame 1: walk 600 150\n", 0), 0u);
	dir.Write("bad.txt", "fly\n");
	EXPECT_EQ(RunTool(start + "--frames 10 --plan bad.txt", &error), 2);
	EXPECT_NE(error.find("bad.txt:1: no such step: fly"), std::string::npos) << error;
}

// A script read from a pipe that nobody writes holds its frame for good.
TEST(VernoaRun, WatchAbortsAHeldFrameNamingIt)
{
	CScratchDir dir("vernoarun");
	WriteTinyGame(dir, "*A00\r\n@EVENT *GO\r\n@END\r\n*GO\r\n@STAGE slow.txt *A00\r\n@ENDEVENT\r\n@END\r\n");
	ASSERT_EQ(mkfifo("game/data/script/slow.txt", 0644), 0);
	std::string error;
	EXPECT_NE(RunTool("game --frames 40 --start tiny.txt *A00 --watch --log run.log", &error), 0);
	EXPECT_NE(error.find("vernoa-run: frame 11 has been held for over 5000 ms\n"), std::string::npos) << error;
}

// The built game's village: random play walks the hero as its words given
// as input would; seed 8 has the hero write its place twice on its way.
TEST(VernoaRun, RandomPlayIsItsWordsAsInput)
{
	CScratchDir dir("vernoarun");
	std::filesystem::copy(GAME_DIR_PATH, "game", std::filesystem::copy_options::recursive);
	dir.Write("game/data/script/scene.txt", "*START\r\n@APP GAMEDATA LOAD 0\r\n@SCENE GAME\r\n@END\r\n");
	dir.Write("input.txt", RandomInputText(8, 400));
	const std::string start = "game --frames 400 --start stage00.txt *A00_IN01 --log ";
	ASSERT_EQ(RunTool(start + "random.log --random 8"), 0);
	ASSERT_EQ(RunTool(start + "input.log --input input.txt"), 0);
	const std::vector<std::string> places = FramedLines(ReadFileBytes("random.log"), "caption ");
	ASSERT_EQ(places.size(), 2u);
	EXPECT_NE(places[0].substr(places[0].find(": ")), places[1].substr(places[1].find(": ")));
	EXPECT_EQ(FramedLines(ReadFileBytes("input.log"), "caption "), places);
}

TEST(VernoaRun, RefusesBadCommandLines)
{
	CScratchDir dir("vernoarun");
	std::system("mkdir -p game");
	for (const char* args : {"", "game", "game --frames", "game --frames x", "game --frames 2 --shot 3:a.png",
			 "game --frames 2 --shot a.png", "game --frames 2 --shot 1:", "missing --frames 1",
			 "game --frames 1 --bogus", "game --frames 1 --input ''", "game --frames 1 --log ''",
			 "game --frames 2 --tree 3", "game --frames 2 --tree 0", "game --frames 2 --tree", "game --frames 1 --args",
			 "game --frames 1 --wav", "game --frames 1 --times",
			 "game --frames 1 --random", "game --frames 1 --random x", "game --frames 1 --random 4294967296",
			 "game --frames 1 --random 1 --input in.txt", "game --frames 1 --plan",
			 "game --frames 1 --plan p.txt --input in.txt", "game --frames 1 --record r.txt",
			 "game --frames 1 --plan missing.txt", "game --frames 1 --start", "game --frames 1 --start a.txt",
			 "game --frames 1 --start '' *A", "game --frames 1 --start a.txt ''",
			 "game --frames 1 --start 1234567890123456789012345 *A"}) {
		std::string error;
		EXPECT_EQ(RunTool(args, &error), 2) << args;
		EXPECT_EQ(error.rfind("vernoa-run: ", 0), 0u) << args << ": " << error;
	}
}

TEST(VernoaRun, AShotThatCannotBeWrittenExitsOne)
{
	CScratchDir dir("vernoarun");
	MakeScriptedGame(dir);
	std::string error;
	EXPECT_EQ(RunTool("game --frames 2 --shot 1:missing/one.png --shot 2:two.png", &error), 1);
	EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
	std::ifstream two("two.png");
	EXPECT_TRUE(two.good());
}

}  // namespace
