#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/game/stage/area.h"
#include "scene/game/stage/areacmd.h"
#include "scene/game/map/maplayer.h"
#include "scene/game/stage/gameevent.h"
#include "system/screeneffect.h"
#include "system/spellcasting/spellcastingsystem.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/gametest.h"
#include "tests/fixtures/scriptfixture.h"

namespace {

using AreaTest = GameTest;


uint8_t Operand(const char* pName)
{
	CSectionVar* pVar = AreaFindVar(pName);
	return pVar ? pVar->Get() : 0xEE;
}

TEST_F(AreaTest, IsBuiltInFourStepsWithItsChildrenInOrder)
{
	WriteScript("stage.txt", {"*enter", "@SET WVAR00 1", "@END", "*START", "@SET WVAR01 2", "@END"});
	StartGame();
	EXPECT_EQ(Frame(), "");  // the game scene asks for P_AREA
	EXPECT_EQ(Find("P_AREA"), nullptr);
	EXPECT_EQ(Frame(), "");  // P_AREA's first step asks for its children
	ASSERT_NE(Find("P_AREA"), nullptr);
	EXPECT_TRUE(Find("P_AREA")->IsHidden());
	EXPECT_EQ(Frame(), ALL_CHILDREN);  // they run first, in the order asked
	EXPECT_EQ(ScrGetWvar(0), 0);
	EXPECT_EQ(Frame(), ALL_CHILDREN);  // "*enter", the entry label and the fade-in
	EXPECT_EQ(ScrGetWvar(0), 1);
	EXPECT_EQ(ScrGetWvar(1), 2);
	EXPECT_TRUE(Find("P_AREA")->IsHidden());
	EXPECT_EQ(GetScreenEffect(SLOT_BRIGHTNESS).aParam[0], -255);
	EXPECT_EQ(Frame(), ALL_CHILDREN);
	EXPECT_FALSE(Find("P_AREA")->IsHidden());
	EXPECT_EQ(GetScreenEffect(SLOT_BRIGHTNESS).aParam[0], -247);
}

TEST_F(AreaTest, EventPausesPlayerAndMonsWhileTheOthersRun)
{
	WriteScript("stage.txt",
		{"*enter", "@END", "*START", "@EVENT *EV", "*EV", "@SET WVAR02 1", "@WAIT 3", "@ENDEVENT", "@SET WVAR03 1"});
	StartGame();
	RunTo(4);  // the entry label starts the event
	EXPECT_TRUE(IsEvent());
	EXPECT_TRUE(IsPaused("P_PLAYER"));
	EXPECT_TRUE(IsPaused("P_MONS"));
	const std::vector<std::string> expected = {
		WITHOUT_PLAYER_AND_MONS,  // 5: the game scene queues the label
		WITHOUT_PLAYER_AND_MONS,  // 6: the engine takes it
		WITHOUT_PLAYER_AND_MONS,  // 7: its first lines, then the wait
		WITHOUT_PLAYER_AND_MONS,  // 8
		WITHOUT_PLAYER_AND_MONS,  // 9
		ALL_CHILDREN,             // 10: "@ENDEVENT", and the game scene resumes them
		ALL_CHILDREN,
	};
	for (const std::string& log : expected) EXPECT_EQ(Frame(), log) << "frame " << nFrame;
	EXPECT_FALSE(IsEvent());
	EXPECT_EQ(ScrGetWvar(2), 1);
	EXPECT_EQ(ScrGetWvar(3), 0);  // "@ENDEVENT" ends the label
	EXPECT_EQ(GameState(), &GameMainProc);
}

TEST_F(AreaTest, LocalFlagsAreClearedByEveryBuildStageFlagsByAStageChange)
{
	WriteScript("stage.txt", {"*enter", "@ADD WVAR06 1", "@END", "*START", "@LFLG01 ON", "@SFLG02 ON",
		"@LVAR03 = 7", "@SVAR04 = 9", "@AREA CHNG *AGAIN", "*AGAIN", "@SET WVAR05 1", "@STAGE next.txt *N",
		"*N", "@END"});
	WriteScript("next.txt", {"*enter", "@END", "*N", "@SET WVAR07 1", "@END"});
	StartGame();
	RunTo(4);
	EXPECT_TRUE(IsAreaChangeRequested());
	EXPECT_STREQ(GetRestartLabel(), "*AGAIN");
	EXPECT_EQ(Operand("LFLG01"), 1);
	EXPECT_EQ(Operand("SVAR04"), 9);
	RunTo(18);  // killed at 6, asked for again at 15, its label runs at 18
	EXPECT_EQ(ScrGetWvar(5), 1);
	EXPECT_EQ(ScrGetWvar(6), 1);  // "*enter" ran once
	EXPECT_EQ(Operand("LFLG01"), 0);
	EXPECT_EQ(Operand("LVAR03"), 0);
	EXPECT_EQ(Operand("SFLG02"), 1);
	EXPECT_EQ(Operand("SVAR04"), 9);
	EXPECT_TRUE(IsStageChangeRequested());
	RunTo(60);
	EXPECT_EQ(ScrGetWvar(7), 1);
	EXPECT_EQ(Operand("SFLG02"), 0);
	EXPECT_EQ(Operand("SVAR04"), 0);
}

TEST_F(AreaTest, EveryWayOfStartingAnAreaStartsOnAnEmptyMap)
{
	const struct {
		const char* name;
		void (*pChange)();  // as the script command does, in the shown area
	} cases[] = {
		{"new stage", nullptr},
		{"area change", [] { RequestAreaChange("*NEXT"); }},
		{"stage change", [] { RequestStageChange("next.txt", "*NEXT"); }},
	};
	for (const auto& c : cases) {
		SetUp();
		WriteScript("stage.txt", {"*enter", "@END", "*START", "@SET WVAR01 1", "@END", "*NEXT", "@SET WVAR02 1", "@END"});
		WriteScript("next.txt", {"*enter", "@END", "*NEXT", "@SET WVAR02 1", "@END"});
		const auto DrawOldWall = [] {
			MapB.SetChip(2, 3, 4);
			MapT.SetChip(7, 3, 4);
		};
		DrawOldWall();
		StartGame();
		const int nLabel = c.pChange ? 2 : 1;  // the WVAR the new area's label sets
		if (c.pChange) {
			RunTo(AREA_SHOWN_FRAME);
			DrawOldWall();
			c.pChange();
		}
		while (!ScrGetWvar(nLabel) && nFrame < 60) Frame();
		EXPECT_EQ(ScrGetWvar(nLabel), 1) << c.name;
		EXPECT_EQ(MapB.GetChip(3, 4), 0) << c.name;
		EXPECT_EQ(MapT.GetChip(3, 4), 0) << c.name;
		TearDown();
	}
}

TEST_F(AreaTest, StageChangeSetsTheSavePointToTheNewStage)
{
	WriteScript("stage.txt", {"*enter", "@END", "*START", "@END"});
	WriteScript("next.txt", {"*enter", "@END", "*N", "@END"});
	StartGame();
	RunTo(4);
	RequestStageChange("next.txt", "*N");  // as "@STAGE" does
	EXPECT_TRUE(IsPaused("P_AREA"));
	EXPECT_STREQ(gGAMEDATA.StageFile, "stage.txt");
	Frame();
	EXPECT_EQ(GameState(), &GameStageWaitProc);
	EXPECT_STREQ(gGAMEDATA.StageFile, "next.txt");
	EXPECT_STREQ(gGAMEDATA.StageLabel, "*N");
}

// A stage that is missing, has a name too long for its path or holds no
// command line ends the program with a message naming it.
TEST_F(AreaTest, AStageThatCannotRunEndsTheProgramNamingIt)
{
	const std::string longName = std::string(120, 'd') + "/next.txt";
	WriteScript("stage.txt", {"*enter", "@END", "*START", "@END"});
	WriteScript("empty.txt", {"// no command", "*enter", "*N"});
	const struct {
		std::string stage;
		const char* pMessage;
	} cases[] = {
		{"missing.txt", "data/script/missing\\.txt : "},
		{"empty.txt", "data/script/empty\\.txt : "},
		{longName, "ddd/next\\.txt : "},
	};
	StartGame();
	RunTo(4);
	for (const auto& c : cases) {
		EXPECT_EXIT(SCR_LOUD(RequestStageChange(c.stage.c_str(), "*N"); Frame()), ::testing::ExitedWithCode(1),
			c.pMessage);
	}
}

TEST_F(AreaTest, StageChangeInsideEnterStopsTheStartStep)
{
	WriteScript("stage.txt", {"*enter", "@STAGE next.txt *N", "*START", "@SET WVAR09 1", "@END", "*N",
		"@SET WVAR10 1", "@END"});
	WriteScript("next.txt", {"*enter", "@END", "*N", "@SET WVAR08 1", "@END"});
	StartGame();
	RunTo(4);
	EXPECT_EQ(ScrGetWvar(9), 0);
	EXPECT_EQ(ScrGetWvar(10), 0);  // not the new label in the old script
	EXPECT_EQ(GetScreenEffect(SLOT_BRIGHTNESS).bActive, 0);
	EXPECT_TRUE(IsPaused("P_AREA"));
	RunTo(45);
	EXPECT_EQ(ScrGetWvar(8), 1);
	EXPECT_EQ(ScrGetWvar(10), 0);
}

struct FailedEvent {
	const char* name;
	const char* pStart;   // the entry label's line
	const char* pReport;  // in the debug output
};

TEST_F(AreaTest, EventWhoseLabelCannotRunEndsAndTheEngineRunsTheNext)
{
	const FailedEvent cases[] = {
		{"label refused", "@EVENT", "ラベルを実行できません"},
		{"label not found", "@EVENT *NOPE", "stage.txt(*NOPE) : 指定のラベルが見つかりません"},
		{"line fails", "@EVENT *BAD", "stage.txt(8) : スクリプトコマンドシンタックスエラー"},
		{"no @ENDEVENT", "@EVENT *PLAIN", "stage.txt(*PLAIN) : イベントが @ENDEVENT なしで終わりました"},
	};
	for (const FailedEvent& c : cases) {
		SetUp();
		WriteScript("stage.txt", {"*enter", "@END", "*START", c.pStart, "*PLAIN", "@END", "*BAD", "@NOSUCH 1",
			"*GOOD", "@SET WVAR10 1", "@ENDEVENT"});
		StartAndBuild();
		RunTo(12);
		EXPECT_FALSE(IsEvent()) << c.name;
		EXPECT_EQ(Frame(), ALL_CHILDREN) << c.name;
		EXPECT_NE(debug.Text().find(c.pReport), std::string::npos) << c.name << "\n" << debug.Text();
		StartEvent("*GOOD");
		Frames(5);
		EXPECT_EQ(ScrGetWvar(10), 1) << c.name;
		EXPECT_FALSE(IsEvent()) << c.name;
		EXPECT_EQ(Frame(), ALL_CHILDREN) << c.name;
		TearDown();
		debug.Clear();
	}
}

TEST_F(AreaTest, EventsAskedForWhileOneRunsWaitTheirTurn)
{
	WriteScript("stage.txt", {"*enter", "@END", "*START", "@EVENT *A", "*A", "@WAIT 4", "@SET WVAR11 1",
		"@ENDEVENT", "*B", "@SET WVAR12 1", "@ADD WVAR13 1", "@ENDEVENT"});
	StartAndBuild();
	CAssertCapture asserts;
	// One waits for every task of the processes whose objects start events.
	const int nKept = P_MONS_SIZE.nTcbCount + P_EFFECT_SIZE.nTcbCount;
	for (int i = 0; i < nKept; ++i) StartEvent("*B");
	EXPECT_EQ(debug.Text().find("イベントが多すぎます"), std::string::npos);
	StartEvent("*B");  // one more than are kept
	EXPECT_EQ(asserts.Count(), 0u);
	EXPECT_NE(debug.Text().find("stage.txt(*B) : イベントが多すぎます"), std::string::npos);
	int nFrameA = 0, nFrameB = 0, nRunsB = 0;
	for (int i = 0; i < 40 + 3 * nKept; ++i) {
		const std::string log = Frame();
		if (!nFrameA && ScrGetWvar(11)) nFrameA = nFrame;
		if (!nFrameB && ScrGetWvar(12)) nFrameB = nFrame;
		if (ScrGetWvar(13)) {  // each run of *B lasts frames
			++nRunsB;
			ScrSetWvar(13, 0);
		}
		if (IsEvent() || nFrame < nFrameB) {
			EXPECT_FALSE(Ran(log, "P_PLAYER")) << nFrame;
			EXPECT_TRUE(Ran(log, "P_EFFECT")) << nFrame;
		}
	}
	EXPECT_GT(nFrameA, 0);
	EXPECT_EQ(nFrameB, nFrameA + 3);  // resumed and started at once, then queued, taken, run
	EXPECT_EQ(nRunsB, nKept);
	EXPECT_FALSE(IsEvent());
	EXPECT_EQ(Frame(), ALL_CHILDREN);
}

TEST_F(AreaTest, WaitingEventsStartOnceEachInTheOrderAsked)
{
	WriteScript("stage.txt", {"*enter", "@END", "*START", "@END", "*A", "@WAIT 4", "@ENDEVENT", "*B",
		"@ADD WVAR13 1", "@ENDEVENT", "*C", "@ADD WVAR14 1", "@ENDEVENT", "*D", "@ADD WVAR15 1", "@ENDEVENT"});
	StartAndBuild();
	for (const char* pLabel : {"*A", "*B", "*C", "*D"}) StartEvent(pLabel);
	int nRan[3] = {};  // the frames *B, *C and *D ran in
	for (int i = 0; i < 40; ++i) {
		Frame();
		for (int k = 0; k < 3; ++k)
			if (!nRan[k] && ScrGetWvar(13 + k)) nRan[k] = nFrame;
	}
	EXPECT_GT(nRan[0], 0);
	EXPECT_EQ(nRan[1], nRan[0] + 3);  // each as soon as the one before has ended
	EXPECT_EQ(nRan[2], nRan[1] + 3);
	for (int k = 0; k < 3; ++k) EXPECT_EQ(ScrGetWvar(13 + k), 1) << k;
	EXPECT_FALSE(IsEvent());
}

TEST_F(AreaTest, EventAskedForBeforeTheSceneSawTheLastEndWaits)
{
	WriteScript("stage.txt", {"*enter", "@END", "*START", "@END", "*A", "@END", "*B", "@SET WVAR12 1", "@ENDEVENT"});
	StartAndBuild();
	StartEvent("*A");
	while (IsEvent() && nFrame < 20) Frame();  // *A ends without "@ENDEVENT" at level 4
	EXPECT_EQ(nFrame, 8);
	StartEvent("*B");
	EXPECT_FALSE(IsEvent());
	EXPECT_EQ(Frame(), WITHOUT_PLAYER_AND_MONS);  // the scene resumes the two, and *B pauses them again
	EXPECT_TRUE(IsEvent());
	Frames(4);
	EXPECT_EQ(ScrGetWvar(12), 1);
	EXPECT_FALSE(IsEvent());
	EXPECT_EQ(GameState(), &GameMainProc);
}

TEST_F(AreaTest, EventEndedByForceStopsItsLabel)
{
	WriteScript("stage.txt", {"*enter", "@END", "*START", "@EVENT *A", "*A", "@WAIT 5", "@SET WVAR11 1",
		"@ENDEVENT", "*B", "@END"});
	StartAndBuild();
	StartEvent("*B");
	Frames(3);  // the label waits
	BroadcastEvent(nullptr, GAME_EVENT_PLAYER_DYING, nullptr);
	CAssertCapture asserts;
	Frame();
	EXPECT_FALSE(IsEvent());
	EXPECT_EQ(GameState(), &GameHaltProc);
	EXPECT_EQ(Frame(), ALL_CHILDREN);
	Frames(10);
	EXPECT_EQ(ScrGetWvar(11), 0);
	EXPECT_FALSE(IsEvent());  // the waiting event was dropped
	EXPECT_EQ(asserts.Count(), 0u);
	EXPECT_NE(debug.Text().find("stage.txt(*B) : イベントを取り消しました"), std::string::npos);
}

// The reset kills the whole scene tree in the middle of an event; the game
// started after it knows nothing of that event.
TEST_F(AreaTest, AGameStartedAfterAResetHasNoEventOfTheGameBefore)
{
	WriteScript("stage.txt", {"*enter", "@END", "*START", "@END", "*A", "@WAIT 50", "@ENDEVENT", "*B", "@END"});
	StartAndBuild();
	StartEvent("*A");
	StartEvent("*B");
	Frames(3);
	ASSERT_TRUE(IsEvent());
	KillProcess("P_GAME", 0);
	Frame();
	nFrame = 0;
	StartAndBuild();
	EXPECT_FALSE(IsEvent());
	EXPECT_EQ(debug.Text().find("イベントを取り消しました"), std::string::npos);
	EXPECT_EQ(Frame(), ALL_CHILDREN);  // *B does not run in the new game
}

TEST_F(AreaTest, LabelOfNoEventPausesUntilItResumesOrFails)
{
	WriteScript("stage.txt", {"*enter", "@END", "*START", "@END", "*WARP", "@ADD WVAR04 1", "@WAIT 3", "@END",
		"*WBAD", "@NOSUCH"});
	StartAndBuild();
	for (int i = 0; i < 5; ++i) RunEventScript("*WARP");  // a warp asks in every frame it is stood on
	Frames(10);
	EXPECT_EQ(ScrGetWvar(4), 1);
	EXPECT_FALSE(IsEvent());
	EXPECT_EQ(Frame(), WITHOUT_PLAYER_AND_MONS);  // the label must resume them itself
	RunEventScript("*WBAD");
	Frames(3);
	EXPECT_EQ(Frame(), ALL_CHILDREN);
	RunEventScript("*WARP");
	Frames(3);
	EXPECT_EQ(ScrGetWvar(4), 2);  // the engine runs again
}

TEST_F(AreaTest, LabelsAskedForBetweenTwoAreasRunInTheNewOne)
{
	WriteScript("stage.txt", {"*enter", "@END", "*START", "@AREA CHNG *R", "*R", "@END", "*OLD", "@SET WVAR01 1",
		"@END", "*NEW", "@SET WVAR02 1", "@END"});
	StartGame();
	RunTo(10);  // the old area is gone
	RunEventScript("*OLD");
	RunTo(15);  // the new one is asked for
	RunEventScript("*NEW");
	RunTo(25);
	EXPECT_EQ(ScrGetWvar(1), 0);
	EXPECT_EQ(ScrGetWvar(2), 1);
}

TEST_F(AreaTest, BroadcastEventsAreCastOnTheAreasRoot)
{
	WriteScript("stage.txt", {"*enter", "@END", "*START", "@END"});
	StartAndBuild();
	static std::vector<std::pair<int32_t, void*>> got;
	got.clear();
	CSpellCastingSystem* pSpell = GetAreaSpellSystem();
	pSpell->RegisterReceiver(pSpell->FindField("ROOT"), GAME_EVENT_GOLD,
		[](const SpellMsg* pMsg) { got.emplace_back(pMsg->nSpell, pMsg->pParam); });
	int nGold = 5;
	BroadcastEvent(nullptr, GAME_EVENT_GOLD, &nGold);
	BroadcastEvent(nullptr, GAME_EVENT_ITEM_COUNT, &nGold);
	PauseProcess("P_AREA");
	BroadcastEvent(nullptr, GAME_EVENT_GOLD, nullptr);
	ASSERT_EQ(got.size(), 1u);
	EXPECT_EQ(got[0].first, GAME_EVENT_GOLD);
	EXPECT_EQ(got[0].second, &nGold);
}

}  // namespace
