#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "scene/dataselect/dataselect.h"
#include "scene/soundslot.h"
#include "system/control/controlid.h"
#include "system/gamedata/gamedatafile.h"
#include "system/gamedata/savefile.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/debugcapture.h"
#include "tests/fixtures/frontendtest.h"
#include "tests/fixtures/lebytes.h"
#include "tests/fixtures/scratchdir.h"
#include "tests/fixtures/spritevisitors.h"

namespace {

constexpr int SCENE_START = 4;  // the frame of the scene's first step
constexpr int SLOTS = 3;

std::string Padded(const char* pText, size_t nSize)
{
	std::string s(pText);
	s.resize(nSize, '\0');
	return s;
}

// The 272 bytes of a new game's save slot, built from the file's layout.
std::string NewGameBlock()
{
	std::string payload(3 * 16, '\0');  // the three bit arrays
	for (uint32_t n : {0, 0, 6, 6, 0, 32, 0, 255, 0, 99, 0, 99, 0, 99}) payload += Le32(n);
	payload += Padded("stage00.txt", 25) + Padded("*A00_IN00", 25) + std::string(2, '\0') + Le32(0);
	uint32_t nSum = 0;
	for (unsigned char c : payload) nSum += c;
	return Padded("gd1.0", 8) + Le32(nSum) + payload + std::string(100, '\0');
}

// The progress kept in each slot: gold 10, 21, 32, a life of 5, 4, 3.
GAMEDATA Progress(int nSlot)
{
	GAMEDATA d;
	d.Gold = 10 + 11 * nSlot;
	d.Life = 5 - nSlot;
	d.PlayTime = 3723000 + 1000 * nSlot;
	d.StageLabel[2] = (char)('1' + nSlot);  // "*A10_IN00" ...
	return d;
}

std::string SlotName(int nSlot)
{
	return GetGameDataFile(nSlot);
}

// The slot's file, whatever stood there, holds its progress.
void SaveProgress(int nSlot)
{
	std::filesystem::remove_all(SlotName(nSlot));
	const GAMEDATA d = Progress(nSlot);
	ASSERT_TRUE(CGameDataFile<GAMEDATA>::Save(SlotName(nSlot).c_str(), &d, GAMEDATA_VERSION));
}

// A byte of the payload changed, so that the sum is wrong.
void BreakSum(const std::string& name)
{
	std::string bytes = ReadFileBytes(name.c_str());
	bytes[100] ^= 1;
	std::ofstream(name, std::ios::binary) << bytes;
}

// The data select scene from the start in frame 4, over three saved slots.
// Its picture is of telling texels, except the upper lines of the three
// command words, which are keyed: there the command cursor shows.
class DataSelectTest : public FrontEndTest {
protected:
	void SetUp() override
	{
		FrontEndTest::SetUp();
		WritePicture("title.bmp", [](int u, int v) { return u >= 208 && (v == 144 || v == 160 || v == 176); });
		dir.Write("data/bgm/sunrise.mid", OneNoteMidi());
		for (int n = 0; n < SLOTS; n++) SaveProgress(n);
		Start();
	}
	void TearDown() override
	{
		SetGameDataNo(0);
		FrontEndTest::TearDown();
	}
	// The kernel started again and the scene up to its first frame.
	void Start()
	{
		GosInit(160, 120);
		nFrame = 0;
		saved.clear();
		for (int n = 0; n < SLOTS; n++) saved.push_back(ReadFileBytes(SlotName(n).c_str()));
		BootOneScene("DATASELECT");
		RunTo(SCENE_START);
		SoundsPlayed();
	}
	// One frame with the controls pressed, and the sounds it played.
	Sounds Press(uint32_t nControls)
	{
		Run(1, nControls);
		return SoundsPlayed();
	}
	// One frame for each entry, with its controls pressed (0 none).
	void Play(std::initializer_list<uint32_t> frames)
	{
		for (uint32_t n : frames) Run(1, n);
		SoundsPlayed();
	}
	// The commands of a slot, opened with A in the slot's frame.
	void OpenCommands(int nSlot)
	{
		if (nSlot == 1) Play({CTLBIT_DOWN, 0});
		if (nSlot == 2) Play({CTLBIT_UP, 0});
		EXPECT_EQ(Press(CTLBIT_A), Sounds{SE_CHIRP});
	}
	bool IsSaved(int nSlot) const { return ReadFileBytes(SlotName(nSlot).c_str()) == saved[nSlot]; }

	// A picture of w x h texels from u, v drawn at x, y: its corners show.
	static void ExpectPicture(int x, int y, int u, int v, int w, int h)
	{
		ExpectDrawn(x, y, u, v);
		ExpectDrawn(x + w - 1, y + h - 1, u + w - 1, v + h - 1);
	}
	static void ExpectSlotCursor(int nSlot)
	{
		for (int n = 0; n < SLOTS; n++) {
			if (n == nSlot) ExpectPicture(0, 40 + 16 * n, 48, 160, 16, 16);
			else ExpectNothingAt(0, 40 + 16 * n);
		}
	}
	// The command cursor's upper line shows above its word.
	static void ExpectCommandCursor(int nCommand)
	{
		for (int n = 0; n < 3; n++) {
			if (n == nCommand) {
				ExpectDrawn(10 + 50 * n, 100, 208, 128);
				ExpectDrawn(57 + 50 * n, 100, 255, 128);
			} else {
				ExpectNothingAt(10 + 50 * n, 100);
			}
		}
	}
	static void ExpectCommandWords()
	{
		for (int n = 0; n < 3; n++) ExpectPicture(10 + 50 * n, 101, 208, 145 + 16 * n, 48, 15);
	}
	static void ExpectNoCommands()
	{
		for (int n = 0; n < 3; n++) ExpectNothingAt(30 + 50 * n, 108);
	}
	static void ExpectEraseBox()
	{
		ExpectPicture(32, 40, 80, 192, 96, 32);  // the prompt over the box
	}
	static void ExpectEraseCursor(int nChoice)
	{
		ExpectPicture(40 + 40 * nChoice, 56, 208, 128, 40, 16);
	}
	// The box with its prompt and the labels of the two target slots.
	static void ExpectCopyBox(int nFirstTarget, int nSecondTarget)
	{
		ExpectDrawn(140, 80, 252, 72);
		ExpectDrawn(40, 45, 147, 115);
		ExpectPicture(52, 56, 144, 144 + 16 * nFirstTarget, 48, 16);
		ExpectPicture(52, 72, 144, 144 + 16 * nSecondTarget, 48, 16);
	}
	static void ExpectCopyCursor(int nChoice)
	{
		ExpectPicture(32, 56 + 16 * nChoice, 48, 160, 16, 16);
	}
	static void ExpectConfirmBox()
	{
		ExpectDrawn(130, 70, 170, 249);  // the box beside its prompt
		ExpectDrawn(119, 45, 239, 80);   // the prompt
	}
	static void ExpectConfirmCursor(int nChoice)
	{
		ExpectPicture(46 + 40 * nChoice, 61, 208, 128, 40, 16);
	}
	static void ExpectNoCopy()
	{
		ExpectNothingAt(140, 80);
		ExpectNothingAt(130, 70);
	}
	static void ExpectMessage(bool bErased)
	{
		if (bErased) ExpectPicture(48, 56, 64, 176, 80, 16);
		else ExpectPicture(56, 61, 64, 160, 80, 16);
	}

	std::vector<std::string> saved;  // the slot files as the scene found them
	CAssertCapture asserts;
};

TEST_F(DataSelectTest, StartShowsTheSlotsWithTheCursorOnTheFirstAndPlaysItsMusic)
{
	const CProcess* pProcess = Find("P_FILESELECT");
	ASSERT_NE(pProcess, nullptr);
	EXPECT_EQ(pProcess->GetTcbWorkSize(), 32);
	EXPECT_TRUE(gBgm.IsName("data/bgm/sunrise.mid"));
	EXPECT_TRUE(gBgm.IsPlaying());
	ExpectPicture(0, 8, 0, 80, 160, 32);  // the banner, not tinted yet
	for (int n = 0; n < SLOTS; n++) ExpectPicture(16, 40 + 16 * n, 144, 144 + 16 * n, 48, 16);
	ExpectSlotCursor(0);
	ExpectNoCommands();
	ExpectNothingAt(100, 60);
	EXPECT_EQ(SoundsPlayed(), Sounds{});
	for (int n = 0; n < SLOTS; n++) EXPECT_TRUE(IsSaved(n)) << n;
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(DataSelectTest, SlotAndCommandCursorsBlinkEveryEighthFrame)
{
	// The slot cursor from the start in frame 4; the command cursor from A in frame 33.
	const struct {
		int nFrame;
		bool bShown;
	} slotFrames[] = {{11, true}, {12, false}, {19, false}, {20, true}, {28, false}};
	for (const auto& f : slotFrames) {
		RunTo(f.nFrame);
		ExpectSlotCursor(f.bShown ? 0 : -1);
	}
	RunTo(32);
	EXPECT_EQ(Press(CTLBIT_A), Sounds{SE_CHIRP});
	const struct {
		int nFrame;
		bool bShown;
	} commandFrames[] = {{40, true}, {41, false}, {48, false}, {49, true}};
	for (const auto& f : commandFrames) {
		RunTo(f.nFrame);
		ExpectCommandCursor(f.bShown ? 0 : -1);
		ExpectSlotCursor(0);  // steady while the commands are open
	}
}

TEST_F(DataSelectTest, UpAndDownMoveTheSlotCursorAroundTheThreeSlots)
{
	const struct {
		uint32_t nControls;
		int nSlot;
		Sounds sounds;
	} moves[] = {
		{CTLBIT_UP | CTLBIT_DOWN, 0, {13, 13}},
		{CTLBIT_UP, 2, {13}},
		{CTLBIT_DOWN, 0, {13}},
		{CTLBIT_DOWN, 1, {13}},
	};
	for (const auto& m : moves) {
		EXPECT_EQ(Press(m.nControls), m.sounds) << m.nSlot;
		ExpectSlotCursor(m.nSlot);
		Run(1);
	}
	EXPECT_EQ(Press(CTLBIT_A), Sounds{SE_CHIRP});
	EXPECT_EQ(GetGameDataNo(), 1);
}

TEST_F(DataSelectTest, AOnASlotOpensItsCommandsAndLeftAndRightMoveAmongThem)
{
	RunTo(12);  // the slot cursor is hidden
	OpenCommands(0);
	ExpectSlotCursor(0);
	ExpectCommandWords();
	ExpectCommandCursor(0);
	const struct {
		uint32_t nControls;
		int nCommand;
		Sounds sounds;
	} moves[] = {
		{CTLBIT_LEFT | CTLBIT_RIGHT, 0, {13, 13}},
		{CTLBIT_LEFT, 2, {13}},
		{CTLBIT_LEFT, 1, {13}},
		{CTLBIT_RIGHT, 2, {13}},
	};
	for (const auto& m : moves) {
		EXPECT_EQ(Press(m.nControls), m.sounds) << m.nCommand;
		ExpectCommandCursor(m.nCommand);
		Run(1);
	}
	EXPECT_EQ(Press(CTLBIT_UP), Sounds{});
	ExpectSlotCursor(0);
}

TEST_F(DataSelectTest, BInTheCommandsReturnsToTheSlotsWithTheCursorBlinking)
{
	OpenCommands(1);  // frames 5 to 7
	EXPECT_EQ(Press(CTLBIT_B), Sounds{SE_BLIP_DOWN});
	ExpectNoCommands();
	ExpectCommandCursor(-1);
	// The slot cursor blinks again from the counter the commands left: hidden
	// from the eighth frame after B.
	RunTo(15);
	ExpectSlotCursor(1);
	RunTo(16);
	ExpectSlotCursor(-1);
	EXPECT_EQ(Press(CTLBIT_DOWN), Sounds{SE_BLIP});
	RunTo(24);
	ExpectSlotCursor(2);
}

TEST_F(DataSelectTest, StartLoadsTheSlotIntoTheGameDataAndEndsTheScene)
{
	const struct {
		int nSlot;
		bool bNewGame;  // the slot holds a new game, else its progress
		uint32_t nControls;
	} cases[] = {
		{0, true, CTLBIT_A},
		{0, false, CTLBIT_A},
		{1, false, CTLBIT_A},
		{2, false, CTLBIT_A | CTLBIT_B},  // A before B
	};
	for (const auto& c : cases) {
		if (c.bNewGame) std::ofstream(SlotName(c.nSlot), std::ios::binary) << NewGameBlock();
		Start();
		gGAMEDATA = Progress(2 - c.nSlot);
		OpenCommands(c.nSlot);
		Run(1);
		const int nEnd = nFrame + 1;
		EXPECT_EQ(Press(c.nControls), Sounds{SE_CHIRP});
		const GAMEDATA want = c.bNewGame ? GAMEDATA() : Progress(c.nSlot);
		EXPECT_EQ(GetGameDataNo(), c.nSlot);
		EXPECT_EQ(gGAMEDATA.Gold, want.Gold);
		EXPECT_EQ(gGAMEDATA.Life, want.Life);
		EXPECT_EQ(gGAMEDATA.PlayTime, want.PlayTime);
		EXPECT_STREQ(gGAMEDATA.StageFile, "stage00.txt");
		EXPECT_STREQ(gGAMEDATA.StageLabel, want.StageLabel);
		RunTo(nEnd + 1);
		EXPECT_EQ(Find("P_FILESELECT"), nullptr);
		EXPECT_FALSE(SceneScriptWentOn());
		RunTo(nEnd + 2);
		EXPECT_TRUE(SceneScriptWentOn());
		EXPECT_TRUE(gBgm.IsPlaying());
		for (int n = 0; n < SLOTS; n++) EXPECT_TRUE(IsSaved(n)) << c.nSlot << n;
		SaveProgress(c.nSlot);
	}
	EXPECT_EQ(asserts.Count(), 0u);
}

// Each way a slot file fails to load: reported, shown and started as a new
// game, never as the game data held before, and left as it is.
TEST_F(DataSelectTest, SlotWhoseFileDoesNotLoadStartsANewGame)
{
	const struct {
		const char* pName;
		void (*pBreak)(const std::string& name);
	} cases[] = {
		{"missing", [](const std::string& name) { std::filesystem::remove(name); }},
		{"other version",
			[](const std::string& name) {
				GAMEDATA d = Progress(1);
				CGameDataFile<GAMEDATA>::Save(name.c_str(), &d, "gd1.1");
			}},
		{"wrong sum", &BreakSum},
		{"short",
			[](const std::string& name) {
				std::string bytes = ReadFileBytes(name.c_str());
				std::ofstream(name, std::ios::binary) << bytes.substr(0, 200);
			}},
		{"a folder",
			[](const std::string& name) {
				std::filesystem::remove(name);
				std::filesystem::create_directory(name);
			}},
	};
	for (const auto& c : cases) {
		SaveProgress(1);
		c.pBreak(SlotName(1));
		asserts.Clear();
		Start();
		EXPECT_EQ(asserts.Exprs(), std::vector<std::string>{"bRet"}) << c.pName;
		gGAMEDATA = Progress(2);  // left from an earlier game
		OpenCommands(1);
		Run(1);
		EXPECT_EQ(Press(CTLBIT_A), Sounds{SE_CHIRP}) << c.pName;
		EXPECT_TRUE(asserts.Has("bRet"));
		EXPECT_EQ(gGAMEDATA.Gold, 0) << c.pName;
		EXPECT_EQ(gGAMEDATA.Life, 6) << c.pName;
		EXPECT_EQ(gGAMEDATA.PlayTime, 0) << c.pName;
		EXPECT_STREQ(gGAMEDATA.StageLabel, "*A00_IN00") << c.pName;
		for (int n = 0; n < SLOTS; n++) EXPECT_TRUE(IsSaved(n)) << c.pName << n;
	}
}

// A slot whose file is there but does not load shows a plate saying so over
// its status, and the file is named on the debug output; a missing file is a
// new game. Erased, the damaged slot is a new game like any other.
TEST_F(DataSelectTest, ADamagedSlotShowsAsDamagedAndItsFileIsNamed)
{
	BreakSum(SlotName(1));
	std::filesystem::remove(SlotName(2));
	CDebugCapture debug;
	Start();
	EXPECT_NE(debug.Text().find("data/01.dat : "), std::string::npos) << debug.Text();
	EXPECT_EQ(debug.Text().find("data/02.dat"), std::string::npos) << debug.Text();
	ExpectNothingAt(68, 42);
	Play({CTLBIT_DOWN});
	ExpectPicture(68, 42, 176, 200, 80, 48);
	Play({0, CTLBIT_DOWN});
	ExpectNothingAt(68, 42);
	Play({0, CTLBIT_UP, 0});
	ExpectPicture(68, 42, 176, 200, 80, 48);

	EXPECT_EQ(Press(CTLBIT_A), Sounds{SE_CHIRP});
	EXPECT_EQ(Press(CTLBIT_LEFT), Sounds{SE_BLIP});  // the erase command
	EXPECT_EQ(Press(CTLBIT_A), Sounds{SE_CHIRP});
	Run(1);
	EXPECT_EQ(Press(CTLBIT_RIGHT), Sounds{SE_BLIP});
	Press(CTLBIT_A);
	Run(60);
	EXPECT_EQ(ReadFileBytes(SlotName(1).c_str()), NewGameBlock());
	ExpectNothingAt(68, 42);
}

TEST_F(DataSelectTest, SlotWhoseFileIsGoneByTheStartStartsAsItWasShown)
{
	std::filesystem::remove(SlotName(1));
	gGAMEDATA.Reset();
	OpenCommands(1);
	Run(1);
	Press(CTLBIT_A);
	EXPECT_TRUE(asserts.Has("bRet"));
	EXPECT_EQ(gGAMEDATA.Gold, Progress(1).Gold);
	EXPECT_FALSE(std::filesystem::exists(SlotName(1)));
}

TEST_F(DataSelectTest, EraseWritesANewGameSixtyFramesAfterItsConfirmation)
{
	OpenCommands(1);                                  // frame 7
	EXPECT_EQ(Press(CTLBIT_LEFT), Sounds{SE_BLIP});   // 8: the erase command
	EXPECT_EQ(Press(CTLBIT_A), Sounds{SE_CHIRP});     // 9
	Run(1);
	ExpectEraseBox();
	ExpectEraseCursor(0);
	EXPECT_EQ(Press(CTLBIT_RIGHT), Sounds{SE_BLIP});  // 11
	ExpectEraseCursor(1);
	EXPECT_EQ(Press(CTLBIT_A), Sounds{});             // 12
	ExpectNothingAt(100, 60);
	ExpectCommandCursor(2);
	RunTo(71);
	EXPECT_TRUE(IsSaved(1));
	ExpectNothingAt(100, 60);
	EXPECT_EQ(SoundsPlayed(), Sounds{});
	RunTo(72);
	EXPECT_EQ(SoundsPlayed(), Sounds{SE_CHIRP});
	EXPECT_EQ(ReadFileBytes(SlotName(1).c_str()), NewGameBlock());
	ExpectMessage(true);
	RunTo(191);
	ExpectMessage(true);
	EXPECT_EQ(Press(CTLBIT_LEFT), Sounds{});          // 192: the message goes
	ExpectNothingAt(100, 60);
	ExpectCommandCursor(2);
	EXPECT_EQ(Press(CTLBIT_RIGHT), Sounds{SE_BLIP});  // 193: the commands again
	ExpectCommandCursor(0);
	EXPECT_TRUE(IsSaved(0));
	EXPECT_TRUE(IsSaved(2));
	EXPECT_EQ(asserts.Count(), 0u);

	// The erased slot starts a new game: a life of 6, no gold, no time.
	Run(1);
	Press(CTLBIT_A);
	EXPECT_EQ(GetGameDataNo(), 1);
	EXPECT_EQ(gGAMEDATA.Life, 6);
	EXPECT_EQ(gGAMEDATA.LifeMax, 6);
	EXPECT_EQ(gGAMEDATA.Gold, 0);
	EXPECT_EQ(gGAMEDATA.PlayTime, 0);
}

TEST_F(DataSelectTest, EraseAnsweredNoReturnsToTheCommandsAndWritesNothing)
{
	const struct {
		const char* pName;
		std::initializer_list<uint32_t> answer;  // frames after the cursor's first placing
		uint32_t nLast;
	} cases[] = {
		{"A on the first answer", {}, CTLBIT_A},
		{"B", {CTLBIT_RIGHT, 0}, CTLBIT_B},
		{"A after there and back", {CTLBIT_RIGHT, CTLBIT_LEFT}, CTLBIT_A},
	};
	for (const auto& c : cases) {
		Start();
		OpenCommands(2);
		Play({CTLBIT_LEFT, 0, CTLBIT_A, 0});
		Play(c.answer);
		EXPECT_EQ(Press(c.nLast), Sounds{SE_BLIP_DOWN}) << c.pName;
		ExpectNothingAt(100, 60);
		ExpectCommandWords();
		Run(1);
		EXPECT_EQ(Press(CTLBIT_LEFT), Sounds{SE_BLIP}) << c.pName;
		ExpectCommandCursor(1);
		RunTo(nFrame + 80);
		for (int n = 0; n < SLOTS; n++) EXPECT_TRUE(IsSaved(n)) << c.pName << n;
		ExpectNothingAt(100, 60);
	}
}

TEST_F(DataSelectTest, CopyOffersTheTwoOtherSlotsInOrder)
{
	const struct {
		int nSlot;
		int nFirst, nSecond;
	} cases[] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}};
	for (const auto& c : cases) {
		Start();
		OpenCommands(c.nSlot);
		Press(CTLBIT_RIGHT);
		EXPECT_EQ(Press(CTLBIT_A), Sounds{SE_CHIRP}) << c.nSlot;
		ExpectCopyBox(c.nFirst, c.nSecond);
		ExpectCopyCursor(0);
		ExpectCommandCursor(1);
	}
}

TEST_F(DataSelectTest, CopyToTheSecondTargetWritesItSixtyFramesAfterItsConfirmation)
{
	OpenCommands(1);                                  // frame 7
	Press(CTLBIT_RIGHT);                              // 8
	EXPECT_EQ(Press(CTLBIT_A), Sounds{SE_CHIRP});     // 9
	EXPECT_EQ(Press(CTLBIT_DOWN), Sounds{SE_BLIP});   // 10
	ExpectCopyCursor(1);
	EXPECT_EQ(Press(CTLBIT_A), Sounds{SE_CHIRP});     // 11
	ExpectConfirmBox();
	Run(1);
	ExpectConfirmCursor(0);
	EXPECT_EQ(Press(CTLBIT_RIGHT), Sounds{SE_BLIP});  // 13
	ExpectConfirmCursor(1);
	EXPECT_EQ(Press(CTLBIT_A), Sounds{});             // 14
	ExpectNoCopy();
	ExpectNothingAt(80, 60);                          // nor the targets
	RunTo(73);
	EXPECT_TRUE(IsSaved(2));
	RunTo(74);
	EXPECT_EQ(SoundsPlayed(), Sounds{SE_CHIRP});
	EXPECT_EQ(ReadFileBytes(SlotName(2).c_str()), saved[1]);
	ExpectMessage(false);
	RunTo(193);
	ExpectMessage(false);
	RunTo(194);
	ExpectNothingAt(100, 65);
	EXPECT_EQ(Press(CTLBIT_LEFT), Sounds{SE_BLIP});   // 195: the commands again
	ExpectCommandCursor(0);
	EXPECT_TRUE(IsSaved(0));
	EXPECT_TRUE(IsSaved(1));
	EXPECT_EQ(GetGameDataNo(), 1);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(DataSelectTest, CopyCancelledGoesBackOneStepAndWritesNothing)
{
	const struct {
		const char* pName;
		std::initializer_list<uint32_t> steps;  // frames from the copy command's
		uint32_t nLast;
		bool bInTargets;  // back among the targets, else among the commands
	} cases[] = {
		{"B among the targets", {}, CTLBIT_B, false},
		{"A on the first answer", {CTLBIT_A, 0}, CTLBIT_A, true},
		{"B on the second answer", {CTLBIT_A, 0, CTLBIT_RIGHT, 0}, CTLBIT_B, true},
	};
	for (const auto& c : cases) {
		Start();
		OpenCommands(0);
		Play({CTLBIT_RIGHT, 0, CTLBIT_A, 0});
		Play(c.steps);
		EXPECT_EQ(Press(c.nLast), Sounds{SE_BLIP_DOWN}) << c.pName;
		Run(1);
		if (c.bInTargets) {
			ExpectDrawn(130, 70, 242, 62);  // the copy box where the confirmation was
			ExpectCopyBox(1, 2);
			EXPECT_EQ(Press(CTLBIT_DOWN), Sounds{SE_BLIP}) << c.pName;
			ExpectCopyCursor(1);
		} else {
			ExpectNoCopy();
			EXPECT_EQ(Press(CTLBIT_LEFT), Sounds{SE_BLIP}) << c.pName;
			ExpectCommandCursor(0);
		}
		RunTo(nFrame + 80);
		for (int n = 0; n < SLOTS; n++) EXPECT_TRUE(IsSaved(n)) << c.pName << n;
	}
}

// A copy or an erase that writes nothing shows no message and plays the
// cancel sound in the frame it would have been written, and the commands go on.
TEST_F(DataSelectTest, CopyOrEraseThatWritesNothingSaysSo)
{
	const struct {
		const char* pName;
		int nBroken;  // its file does not load: 1 has a wrong sum, 2 is a folder
		int nSlot;
		std::initializer_list<uint32_t> steps;  // frames from the commands of the slot
		int nUnwritten;
	} cases[] = {
		{"copy of a slot that did not load", 1, 1, {CTLBIT_RIGHT, 0, CTLBIT_A, CTLBIT_DOWN, CTLBIT_A, 0, CTLBIT_RIGHT},
			2},
		{"copy that is not written", 2, 1, {CTLBIT_RIGHT, 0, CTLBIT_A, CTLBIT_DOWN, CTLBIT_A, 0, CTLBIT_RIGHT}, 2},
		{"erase that is not written", 2, 2, {CTLBIT_LEFT, 0, CTLBIT_A, CTLBIT_RIGHT}, 2},
	};
	for (const auto& c : cases) {
		for (int n = 0; n < SLOTS; n++) SaveProgress(n);
		if (c.nBroken == 1) {
			BreakSum(SlotName(1));
		} else {
			std::filesystem::remove(SlotName(2));
			std::filesystem::create_directory(SlotName(2));
		}
		Start();
		gGAMEDATA = Progress(0);  // left from an earlier game
		OpenCommands(c.nSlot);
		Play(c.steps);
		Press(CTLBIT_A);
		const int nWrite = nFrame + 60;
		RunTo(nWrite);
		EXPECT_EQ(SoundsPlayed(), Sounds{SE_BLIP_DOWN}) << c.pName;
		EXPECT_EQ(ReadFileBytes(SlotName(c.nUnwritten).c_str()), saved[c.nUnwritten]) << c.pName;
		ExpectNothingAt(66, 65);  // where both messages lie, between the slot labels and a damaged slot's plate
		EXPECT_EQ(Press(CTLBIT_LEFT), Sounds{SE_BLIP}) << c.pName;
		for (int n = 0; n < SLOTS; n++) EXPECT_EQ(ReadFileBytes(SlotName(n).c_str()), saved[n]) << c.pName << n;
	}
}

// The banner's tint toward white rises and falls between 0 and 128 in steps
// of at most 4, over a period of about 105 frames.
TEST_F(DataSelectTest, BannerGlows)
{
	struct CBannerVisitor : CIgnoreVisitor {
		void DrawSprite(CSpritePrm* p) override
		{
			if (p->u == 0 && p->v == 80 && p->w == 160) prm = *p;
		}
		CSpritePrm prm;
	} visitor;
	GosSetDrawVisitor(&visitor);
	std::vector<int> amounts;
	for (int i = 0; i < 106; i++) {
		Run(1);
		GosDraw();
		EXPECT_EQ(visitor.prm.color & 0xFFFFFF, 0xFFFFFFu);
		EXPECT_TRUE(visitor.prm.flags & SPR_COLOR);
		amounts.push_back((int)(visitor.prm.color >> 24));
	}
	EXPECT_GE(*std::max_element(amounts.begin(), amounts.end()), 127);
	EXPECT_LE(*std::max_element(amounts.begin(), amounts.end()), 128);
	EXPECT_LE(*std::min_element(amounts.begin(), amounts.end()), 1);
	for (size_t i = 1; i < amounts.size(); i++) EXPECT_LE(std::abs(amounts[i] - amounts[i - 1]), 4) << i;
}

}  // namespace
