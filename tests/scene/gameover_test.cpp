#include <gtest/gtest.h>

#include <filesystem>

#include "scene/gameover.h"
#include "scene/soundslot.h"
#include "system/control/controlid.h"
#include "system/gamedata/gamedatafile.h"
#include "system/gamedata/savefile.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/frontendtest.h"

namespace {

// The game over scene, past its fade-in, in save slot 1 with 77 gold; the
// scene script leaves its own mark in WVAR02 for each answer of WVAR15.
class GameOverTest : public FrontEndTest {
protected:
	void SetUp() override
	{
		FrontEndTest::SetUp();
		WritePicture("title.bmp");
		dir.Write("data/bgm/child3.mid", OneNoteMidi());
		SetGameDataNo(1);
		gGAMEDATA.Gold = 77;
		ScrSetWvar(2, 0);
		ScrSetWvar(15, 9);
		WriteScript("app.txt", {"*INIT", "@END"});
		WriteScript("scene.txt", {"*START", "@SCENE GAMEOVER", "@IF WVAR15 = 0", "@SET WVAR02 10", "@ENDIF",
			"@IF WVAR15 = 1", "@SET WVAR02 11", "@ENDIF", "@WAIT 10000", "@END"});
		Boot();
		RunTo(40);
		SoundsPlayed();
	}
	void TearDown() override
	{
		SetGameDataNo(0);
		FrontEndTest::TearDown();
	}
	void Press(uint32_t nControls)
	{
		Run(1, nControls);
		Run(1);
	}
	// The cursor beside the upper (0) or lower (1) answer.
	static void ExpectCursor(int nChoice)
	{
		ExpectDrawn(39, 60 + 20 * nChoice, 48, 160);
		ExpectNothingAt(39, 80 - 20 * nChoice);
	}
	static bool IsSlotSaved()
	{
		GAMEDATA cSaved;
		return CGameDataFile<GAMEDATA>::Load("data/01.dat", &cSaved, GAMEDATA_VERSION) && cSaved.Gold == 77;
	}

	CAssertCapture asserts;
};

TEST_F(GameOverTest, StartShowsTheFirstQuestionAndPlaysItsMusic)
{
	EXPECT_TRUE(gBgm.IsName("data/bgm/child3.mid"));
	EXPECT_TRUE(gBgm.IsPlaying());
	const struct {
		int x, y, u, v;
	} pictures[] = {
		{24, 32, 0, 144}, {135, 47, 111, 159},  // heading
		{55, 60, 0, 160}, {102, 75, 47, 175},   // upper answer
		{55, 80, 0, 178}, {102, 95, 47, 193},   // lower answer
		{39, 60, 48, 160}, {54, 75, 63, 175},   // cursor
	};
	for (const auto& p : pictures) ExpectDrawn(p.x, p.y, p.u, p.v);
	ExpectNothingAt(103, 60);
}

TEST_F(GameOverTest, UpAndDownEachTurnBetweenTheAnswers)
{
	const struct {
		uint32_t nKey;
		int nChoice;
	} moves[] = {{CTLBIT_UP, 1}, {CTLBIT_UP, 0}, {CTLBIT_DOWN, 1}, {CTLBIT_DOWN, 0}, {CTLBIT_DOWN, 1}};
	for (const auto& m : moves) {
		Press(m.nKey);
		EXPECT_EQ(SoundsPlayed(), Sounds{SE_BLIP});
		ExpectCursor(m.nChoice);
	}
}

TEST_F(GameOverTest, UpperFirstAnswerSavesTheSlotAndTheLowerDoesNot)
{
	const struct {
		int nChoice;
		int nSound;
		bool bSaved;
	} cases[] = {{0, SE_CHIRP, true}, {1, SE_BLIP_DOWN, false}};
	for (const auto& c : cases) {
		std::filesystem::remove("data/01.dat");
		GosInit(160, 120);
		nFrame = 0;
		Boot();
		RunTo(40);
		if (c.nChoice) Press(CTLBIT_DOWN);
		SoundsPlayed();
		Press(CTLBIT_A);
		EXPECT_EQ(SoundsPlayed(), Sounds{c.nSound}) << c.nChoice;
		EXPECT_EQ(IsSlotSaved(), c.bSaved) << c.nChoice;
		EXPECT_EQ(std::filesystem::exists("data/00.dat"), false);
		// The second question, its cursor on the upper answer.
		ExpectDrawn(55, 60, 0, 192);
		ExpectDrawn(118, 75, 63, 207);
		ExpectDrawn(55, 80, 0, 208);
		ExpectDrawn(118, 95, 63, 223);
		ExpectCursor(0);
		EXPECT_NE(Find("P_GAMEOVER"), nullptr);
	}
}

// The note "セーブできませんでした" of the sheet, under the answers.
TEST_F(GameOverTest, ASaveThatFailsPlaysTheCancelSoundAndAsksAgain)
{
	std::filesystem::create_directory("data/01.dat");  // the new file cannot take its place
	ExpectNothingAt(8, 100);
	Press(CTLBIT_A);
	EXPECT_EQ(SoundsPlayed(), Sounds{SE_BLIP_DOWN});
	// Still the first question, with the note under it.
	ExpectDrawn(55, 60, 0, 160);
	ExpectDrawn(55, 80, 0, 178);
	ExpectCursor(0);
	ExpectDrawn(8, 100, 0, 112);
	ExpectDrawn(151, 115, 143, 127);
	EXPECT_TRUE(std::filesystem::is_directory("data/01.dat"));

	// Once the slot can be written, the same answer saves it, and the note goes.
	std::filesystem::remove("data/01.dat");
	Press(CTLBIT_A);
	EXPECT_EQ(SoundsPlayed(), Sounds{SE_CHIRP});
	EXPECT_TRUE(IsSlotSaved());
	ExpectDrawn(55, 60, 0, 192);
	ExpectNothingAt(8, 100);
}

TEST_F(GameOverTest, SecondAnswerReachesTheSceneScriptInWvar15)
{
	const struct {
		int nChoice;
		int nSound;
		uint8_t nMark;
	} cases[] = {{0, SE_CHIRP, 10}, {1, SE_BLIP_DOWN, 11}};
	for (const auto& c : cases) {
		GosInit(160, 120);
		nFrame = 0;
		ScrSetWvar(2, 0);
		Boot();
		RunTo(40);
		Press(CTLBIT_DOWN);
		Press(CTLBIT_A);
		if (c.nChoice) Press(CTLBIT_UP);
		SoundsPlayed();
		Run(1, CTLBIT_A);
		EXPECT_EQ(SoundsPlayed(), Sounds{c.nSound}) << c.nChoice;
		EXPECT_EQ(ScrGetWvar(15), c.nChoice);
		EXPECT_EQ(ScrGetWvar(2), 0);
		Run(2);
		EXPECT_EQ(Find("P_GAMEOVER"), nullptr);
		EXPECT_EQ(ScrGetWvar(2), c.nMark) << c.nChoice;
	}
	EXPECT_EQ(asserts.Count(), 0u);
}

}  // namespace
