#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/keystate.h"
#include "scene/game/stage/area.h"
#include "scene/game/stage/gameevent.h"
#include "scene/game/stage/gamescene.h"
#include "scene/game/ui/msgwin.h"
#include "scene/soundslot.h"
#include "system/control/controlid.h"
#include "system/gamedata/gamedatafile.h"
#include "system/gamedata/savefile.h"
#include "system/gostext.h"
#include "system/screeneffect.h"
#include "tests/fixtures/fakeinput.h"
#include "tests/fixtures/frontendtest.h"
#include "tests/fixtures/gametest.h"
#include "tests/fixtures/uitest.h"

namespace {

using GameSceneTest = GameTest;

constexpr uint32_t RESULT = 15;

TEST_F(GameSceneTest, ExitZeroShowsTheWholeMosaicBeforeTheSceneEnds)
{
	WriteScript("stage.txt", {"*enter", "@END", "*START", "@AREA EXIT 0"});
	ScrSetWvar(RESULT, 9);
	StartGame();
	RunTo(5);  // the line ran in frame 4
	EXPECT_EQ(ScrGetWvar(RESULT), 0);
	EXPECT_TRUE(IsPaused("P_AREA"));
	EXPECT_EQ(GetScreenEffect(SLOT_BRIGHTNESS).nType, EFFECT_MOSAIC);
	EXPECT_EQ(GetScreenEffect(SLOT_BRIGHTNESS).aParam[0], 1);
	RunTo(36);
	EXPECT_EQ(GetScreenEffect(SLOT_BRIGHTNESS).aParam[0], 32);
	EXPECT_NE(GameState(), &GameIdleProc);
	Frame();
	EXPECT_EQ(GameState(), &GameIdleProc);
	EXPECT_EQ(GetScreenEffect(SLOT_BRIGHTNESS).aParam[0], 32);
}

TEST_F(GameSceneTest, ResultsOfTheWaysTheGameEnds)
{
	struct Case {
		const char* name;
		const char* pStart;  // the entry label's line
		int nEvents[2];      // broadcast after the area is built, one a frame
		uint8_t nResult;
	};
	const Case cases[] = {
		{"exit with a code other than 0", "@AREA EXIT 3", {0, 0}, 4},
		{"the hero died", "@END", {GAME_EVENT_PLAYER_DYING, GAME_EVENT_PLAYER_DEAD}, 1},
		{"the hero died during an event", "@EVENT *EV", {GAME_EVENT_PLAYER_DYING, GAME_EVENT_PLAYER_DEAD}, 1},
	};
	for (const Case& c : cases) {
		SetUp();
		WriteScript("stage.txt", {"*enter", "@END", "*START", c.pStart, "*EV", "@WAIT 50", "@ENDEVENT"});
		ScrSetWvar(RESULT, 9);
		StartAndBuild();
		for (int nEvent : c.nEvents) {
			if (nEvent) BroadcastEvent(nullptr, nEvent, nullptr);
			Frame();
			EXPECT_FALSE(IsEvent()) << c.name;
		}
		Frame();
		EXPECT_EQ(ScrGetWvar(RESULT), c.nResult) << c.name;
		EXPECT_EQ(GameState(), &GameIdleProc) << c.name;
		TearDown();
	}
}

TEST_F(GameSceneTest, StageChangeBuildsTheNewArea30FramesLaterAndGoesOn30After)
{
	WriteScript("stage.txt", {"*enter", "@END", "*START", "@STAGE next.txt *N"});
	WriteScript("next.txt", {"*enter", "@SET WVAR01 1", "@END", "*N", "@SET WVAR02 1", "@END"});
	StartGame();
	RunTo(35);  // changed in frame 5, counted from 6
	EXPECT_EQ(Find("P_AREA"), nullptr);
	EXPECT_EQ(GameState(), &GameStageWait2Proc);
	RunTo(37);
	EXPECT_EQ(ScrGetWvar(2), 0);
	Frame();
	EXPECT_EQ(ScrGetWvar(1), 1);
	EXPECT_EQ(ScrGetWvar(2), 1);
	EXPECT_EQ(GetScreenEffect(SLOT_BRIGHTNESS).bActive, 0);  // no fade-in on a stage change
	RunTo(64);
	EXPECT_EQ(GameState(), &GameStageWait2Proc);
	Frame();
	EXPECT_EQ(GameState(), &GameMainProc);
}

TEST_F(GameSceneTest, AreaChangeRebuildsTheArea10FramesLaterAndGoesOn10After)
{
	WriteScript("stage.txt", {"*enter", "@ADD WVAR01 1", "@END", "*START", "@AREA CHNG *R", "*R",
		"@SET WVAR02 1", "@END"});
	StartGame();
	RunTo(15);
	EXPECT_EQ(Find("P_AREA"), nullptr);
	RunTo(17);
	EXPECT_EQ(ScrGetWvar(2), 0);
	Frame();
	EXPECT_EQ(ScrGetWvar(2), 1);
	EXPECT_EQ(ScrGetWvar(1), 1);
	RunTo(24);
	EXPECT_EQ(GameState(), &GameAreaWait2Proc);
	Frame();
	EXPECT_EQ(GameState(), &GameMainProc);
}

TEST_F(GameSceneTest, StageChangeWhileTheHeroDiesEndsTheScene)
{
	WriteScript("stage.txt", {"*enter", "@END", "*START", "@END"});
	WriteScript("next.txt", {"*enter", "@END", "*N", "@END"});
	StartAndBuild();
	BroadcastEvent(nullptr, GAME_EVENT_PLAYER_DYING, nullptr);
	Frame();
	RequestAreaChange("*START");
	Frame();
	EXPECT_FALSE(IsAreaChangeRequested());  // dropped, the area goes on
	EXPECT_FALSE(IsPaused("P_AREA"));
	RequestStageChange("next.txt", "*N");
	Frame();
	EXPECT_EQ(ScrGetWvar(RESULT), 1);
	EXPECT_EQ(GameState(), &GameIdleProc);
}

TEST_F(GameSceneTest, ItemGetPoseDropsAreaChangesAndMakesWayForAStageChange)
{
	WriteScript("stage.txt", {"*enter", "@END", "*START", "@END", "*EV", "@ENDEVENT"});
	WriteScript("next.txt", {"*enter", "@END", "*N", "@END"});
	StartAndBuild();
	BroadcastEvent(nullptr, GAME_EVENT_ITEM_POSE, nullptr);
	Frame();
	EXPECT_EQ(GameState(), &GameHoldProc);
	StartEvent("*EV");
	Frame();
	EXPECT_FALSE(IsEvent());
	EXPECT_EQ(Frame(), ALL_CHILDREN);
	RequestAreaChange("*START");
	Frame();
	EXPECT_FALSE(IsAreaChangeRequested());
	EXPECT_FALSE(IsPaused("P_AREA"));
	EXPECT_EQ(GameState(), &GameHoldProc);
	RequestStageChange("next.txt", "*N");
	Frame();
	EXPECT_EQ(GameState(), &GameMainProc);
	Frame();
	EXPECT_EQ(GameState(), &GameStageWaitProc);
	EXPECT_STREQ(gGAMEDATA.StageFile, "next.txt");
}

TEST_F(GameSceneTest, PoseEndsBackInTheMainState)
{
	WriteScript("stage.txt", {"*enter", "@END", "*START", "@END"});
	StartAndBuild();
	BroadcastEvent(nullptr, GAME_EVENT_ITEM_POSE, nullptr);
	Frame();
	BroadcastEvent(nullptr, GAME_EVENT_ITEM_POSE_END, nullptr);
	Frame();
	EXPECT_EQ(GameState(), &GameMainProc);
}

TEST_F(GameSceneTest, ShoulderButtonsPauseTheAreaForTheItemScreenBeforeThePauseMenu)
{
	WriteScript("stage.txt", {"*enter", "@END", "*START", "@END"});
	CFakeInput input;
	StartAndBuild();
	input.Press(VKEY_PAGEUP);    // LS
	input.Press(VKEY_PAGEDOWN);  // RS
	Frame();
	EXPECT_EQ(GameState(), &GameItemScreenProc);
	EXPECT_TRUE(IsPaused("P_AREA"));
	input.ReleaseAll();
	Frames(16);  // the screen slides into place
	input.Press(VKEY_PAGEDOWN);  // RS slides it up again
	Frame();
	input.ReleaseAll();
	Frames(11);
	EXPECT_TRUE(IsPaused("P_AREA"));
	Frame();  // the screen is closed: the area goes on
	EXPECT_EQ(GameState(), &GameMainProc);
	EXPECT_FALSE(IsPaused("P_AREA"));
	input.Press(VKEY_PAGEUP);
	Frame();
	EXPECT_EQ(GameState(), &GamePauseMenuProc);
	EXPECT_TRUE(IsPaused("P_AREA"));
}

using GameFromSceneScriptTest = FrontEndTest;

std::vector<std::string> ChildrenInWalkOrder(CProcess* pProcess)
{
	std::vector<std::string> names;
	if (pProcess->pFirstChild)
		pProcess->pFirstChild->Walk(
			[](CProcess* p, void* pNames) {
				static_cast<std::vector<std::string>*>(pNames)->push_back(p->GetName());
				return 0;
			},
			&names);
	return names;
}

// "@SCENE" "GAME" on the scene manager with the area's own child processes.
TEST_F(GameFromSceneScriptTest, SceneScriptStartsTheGameAndReadsItsResult)
{
	WriteScript("app.txt", {"*INIT", "@END"});
	WriteScript("scene.txt", {"*START", "@SCENE GAME", "@IF WVAR15 = 4", "@SET WVAR01 1", "@ENDIF", "@WAIT 10000"});
	WriteScript("stage00.txt", {"*enter", "@END", "*A00_IN00", "@AREA EXIT 3"});
	ScrSetWvar(1, 0);
	Boot();
	RunTo(4);
	CProcess* pGame = Find("P_GAME");
	ASSERT_NE(pGame, nullptr);
	EXPECT_EQ(pGame->pHooks->pReceive, &GameReceiveMsg);
	RunTo(6);
	ASSERT_NE(Find("P_AREA"), nullptr);
	EXPECT_EQ(Find("P_AREA")->pParent, pGame);
	// Those the area has of P_MSG, P_MAP, P_PLAYER, P_PLAYER2, P_MONS, P_EFFECT, in this order.
	const std::vector<std::string> order = {"P_MSG", "P_MAP", "P_PLAYER", "P_PLAYER2", "P_MONS", "P_EFFECT"};
	const std::vector<std::string> children = ChildrenInWalkOrder(Find("P_AREA"));
	size_t nNext = 0;
	for (const std::string& name : children) {
		while (nNext < order.size() && order[nNext] != name) ++nNext;
		EXPECT_LT(nNext, order.size()) << name << " out of order";
	}
	for (const char* pName : {"P_MAP", "P_MONS", "P_EFFECT"})
		EXPECT_NE(std::find(children.begin(), children.end(), pName), children.end()) << pName;
	RunTo(8);  // the exit ran in frame 7, the scene ends in 8
	EXPECT_EQ(ScrGetWvar(RESULT), 4);
	RunTo(9);
	EXPECT_EQ(Find("P_GAME"), nullptr);
	EXPECT_EQ(Find("P_AREA"), nullptr);
	RunTo(10);
	EXPECT_EQ(ScrGetWvar(1), 1);
}

// The game scene from a scene script that marks its end in WVAR01, on a
// stage whose entry label holds the lines given, slot 0 holding 77 gold.
class SceneSaveTest : public FrontEndTest {
protected:
	void StartStage(std::initializer_list<const char*> entry)
	{
		WriteScript("app.txt", {"*INIT", "@END"});
		WriteScript("scene.txt", {"*START", "@SCENE GAME", "@SET WVAR01 1", "@WAIT 10000"});
		std::string stage = "*enter\r\n@END\r\n*A00_IN00\r\n";
		for (const char* pLine : entry) stage += std::string(pLine) + "\r\n";
		dir.Write("data/script/stage00.txt", stage);
		ScrSetWvar(1, 0);
		ScrSetWvar(RESULT, 9);
		gGAMEDATA.Gold = 77;
		Boot();
		RunTo(8);
		ASSERT_NE(Find("P_AREA"), nullptr);
		SoundsPlayed();
	}
	void Press(uint32_t nControls)
	{
		Run(1, nControls);
		Run(1);
	}
	static int32_t SavedGold()
	{
		GAMEDATA cSaved;
		return CGameDataFile<GAMEDATA>::Load("data/00.dat", &cSaved, GAMEDATA_VERSION) ? cSaved.Gold : -1;
	}
	static CSpritePrm Msg(int n) { return CSpriteList(Find("P_MSG"), 15).cList[n]; }
	static bool Shown(const CSpritePrm& s) { return !(s.flags & 1u); }
	static int32_t TextWidth(const char* pText)
	{
		GosBeginText();
		const int32_t n = GosGetTextExtent(pText).nWidth;
		GosEndText(-1);
		return n;
	}
};

// SAVE & QUIT on a stage that only stands there.
class SaveAndQuitTest : public SceneSaveTest {
protected:
	void SetUp() override
	{
		SceneSaveTest::SetUp();
		StartStage({"@END"});
	}
	// LS, DOWN to SAVE & QUIT and A; the game scene acts on it in the frame after.
	void ChooseSaveAndQuit()
	{
		Press(CTLBIT_LS);
		Press(CTLBIT_DOWN);
		Run(1, CTLBIT_A);
		SoundsPlayed();
		Run(1);
	}
};

TEST_F(SaveAndQuitTest, TheGameIsSavedBeforeTheSceneEnds)
{
	ChooseSaveAndQuit();
	EXPECT_EQ(SavedGold(), 77);
	EXPECT_EQ(ScrGetWvar(RESULT), 2);
	Run(2);
	EXPECT_EQ(Find("P_GAME"), nullptr);
	EXPECT_EQ(ScrGetWvar(1), 1);
}

TEST_F(SaveAndQuitTest, ASaveThatFailsIsToldAndTheGameGoesOn)
{
	std::filesystem::create_directory("data/00.dat");  // the new file cannot take its place
	ChooseSaveAndQuit();
	EXPECT_EQ(SoundsPlayed(), Sounds{SE_BLIP_DOWN});
	EXPECT_EQ(ScrGetWvar(RESULT), 9);
	EXPECT_TRUE(IsProcessPaused("P_PLAYER"));
	EXPECT_TRUE(IsProcessPaused("P_MONS"));
	EXPECT_FALSE(IsProcessPaused("P_AREA"));
	Run(40);
	ASSERT_NE(Find("P_MSG"), nullptr);
	EXPECT_TRUE(Shown(Msg(0)));
	EXPECT_TRUE(Shown(Msg(1)));
	EXPECT_EQ(Msg(1).w, TextWidth("セーブできませんでした") + 2);
	EXPECT_TRUE(Shown(Msg(5))) << "the window waits for its closing key";
	EXPECT_TRUE(IsProcessPaused("P_PLAYER"));
	Press(CTLBIT_A);
	EXPECT_FALSE(Shown(Msg(0)));
	Run(1);
	EXPECT_FALSE(IsProcessPaused("P_PLAYER"));
	EXPECT_FALSE(IsProcessPaused("P_MONS"));
	Run(100);
	EXPECT_NE(Find("P_GAME"), nullptr);
	EXPECT_EQ(ScrGetWvar(1), 0);
	EXPECT_TRUE(std::filesystem::is_directory("data/00.dat"));

	// Once the slot can be written, SAVE & QUIT saves and quits.
	std::filesystem::remove("data/00.dat");
	ChooseSaveAndQuit();
	EXPECT_TRUE(std::filesystem::is_regular_file("data/00.dat"));
	EXPECT_EQ(ScrGetWvar(RESULT), 2);
}

// The journey's end: the stage's event ends the game ("@AREA" "EXIT" 0) 10
// frames after the area is entered, in frame 20.
class JourneyEndTest : public SceneSaveTest {
protected:
	void SetUp() override
	{
		SceneSaveTest::SetUp();
		const std::string wave = dir.Write("end.wav", SineWave(1, 22050, 16, 660, 660, 0.05));
		ASSERT_TRUE(gDSound.LoadWave(SE_ARPEGGIO, wave.c_str()));
		StartStage({"@EVENT *ENDING", "@END", "*ENDING", "@WAIT 10", "@AREA EXIT 0"});
	}
	void TearDown() override
	{
		gDSound.Unload(SE_ARPEGGIO);
		SceneSaveTest::TearDown();
	}
	static bool IsMosaicOut() { return GetScreenEffect(SLOT_BRIGHTNESS).nType == EFFECT_MOSAIC; }
};

// The game scene saves the cleared game as the mosaic starts, with the time
// played so far, and ends with the mosaic whole.
TEST_F(JourneyEndTest, TheClearedGameIsSavedAsTheEndingStarts)
{
	RunTo(25);
	EXPECT_EQ(SoundsPlayed(), Sounds{SE_ARPEGGIO});
	EXPECT_TRUE(IsMosaicOut());
	EXPECT_EQ(ScrGetWvar(RESULT), 0);
	EXPECT_EQ(SavedGold(), 77);
	EXPECT_NE(Find("P_GAME"), nullptr);
	RunTo(70);
	EXPECT_EQ(Find("P_GAME"), nullptr);
	EXPECT_EQ(ScrGetWvar(1), 1);
}

// A save that fails is told with the cancel sound before the ending, which
// goes on once the player closes the message; the old file stays.
TEST_F(JourneyEndTest, ASaveThatFailsIsToldAndTheEndingGoesOn)
{
	std::filesystem::create_directory("data/00.dat");  // the new file cannot take its place
	RunTo(25);
	EXPECT_EQ(SoundsPlayed(), Sounds{SE_BLIP_DOWN});
	EXPECT_FALSE(IsMosaicOut());
	EXPECT_EQ(ScrGetWvar(RESULT), 9);
	EXPECT_TRUE(IsProcessPaused("P_PLAYER"));
	Run(40);
	ASSERT_NE(Find("P_MSG"), nullptr);
	EXPECT_TRUE(Shown(Msg(0)));
	EXPECT_EQ(Msg(1).w, TextWidth("セーブできませんでした") + 2);
	EXPECT_TRUE(Shown(Msg(5))) << "the window waits for its closing key";
	EXPECT_FALSE(IsMosaicOut());
	SoundsPlayed();  // the typing's
	Press(CTLBIT_A);
	Run(2);
	EXPECT_EQ(SoundsPlayed(), Sounds{SE_ARPEGGIO});
	EXPECT_TRUE(IsMosaicOut());
	EXPECT_EQ(ScrGetWvar(RESULT), 0);
	Run(40);
	EXPECT_EQ(Find("P_GAME"), nullptr);
	EXPECT_EQ(ScrGetWvar(1), 1);
	EXPECT_TRUE(std::filesystem::is_directory("data/00.dat"));
}

}  // namespace
