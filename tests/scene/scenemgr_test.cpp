/*
 * Boots the program on scripts the tests write and steps it frame by frame, to pin down when the
 * scene script and the scenes it starts hand over to each other. The script's progress is read
 * back through WVARs, a scene's life through the presence of its process, and refused lines
 * through captured debug text and asserts. Frame numbers count from the boot, so the order of the
 * RunTo calls matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene/scenemgr.h"
#include "system/control/controlid.h"
#include "system/script/scriptcore/basicvar.h"
#include "system/script/syncscript.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/debugcapture.h"
#include "tests/fixtures/frontendtest.h"
#include "tests/fixtures/scriptfixture.h"

namespace {

// The scene script drives the game over scene, which ends at the second
// press of A; WVAR07 counts the runs of "*START".
class SceneMgrTest : public FrontEndTest {
protected:
	void SetUp() override
	{
		FrontEndTest::SetUp();
		// WVAR07 keeps its value through a reset of the game, so the counters need a known 0 to
		// start from.
		ScrSetWvar(1, 0);
		ScrSetWvar(7, 0);
		WriteScript("app.txt", {"*INIT", "@END"});
	}
	// Frame 3 runs the scene script's first line.
	void BootScript(std::initializer_list<const char*> lines)
	{
		// The script is written first, because Boot ends the program when scene.txt is missing or
		// holds nothing but its label.
		WriteScript("scene.txt", lines);
		Boot();
	}
	// The syntax error report of the scene script's line, with file and line.
	static std::string SyntaxError(int nLine)
	{
		return "data/script/scene.txt(" + std::to_string(nLine) + ") : ";
	}
	bool Reported(const std::string& text) const { return debug.Text().find(text) != std::string::npos; }

	CDebugCapture debug;
	CAssertCapture asserts;
};

TEST_F(SceneMgrTest, SceneStartsTheFrameAfterItsLineAndTheNextLineRunsTwoFramesAfterItsEnd)
{
	BootScript({"*START", "@SCENE GAMEOVER", "@SET WVAR01 1", "@WAIT 1000"});
	RunTo(3);
	EXPECT_EQ(Find("P_GAMEOVER"), nullptr);
	RunTo(4);
	CProcess* pScene = Find("P_GAMEOVER");
	ASSERT_NE(pScene, nullptr);
	EXPECT_EQ(pScene->pParent, Find("P_SCENE"));
	EXPECT_EQ(pScene->cTaskPool.GetWorkSize(), P_GAMEOVER_SIZE.nTcbWorkSize);
	EXPECT_EQ(pScene->cTaskPool.GetTcbCount(), P_GAMEOVER_SIZE.nTcbCount);
	// The start ran inside the scene process: its pictures are there.
	EXPECT_EQ(pScene->cSpriteMgr.GetFreeCount(), P_GAMEOVER_SIZE.nSpriteCount - 5);
	// A is up in frame 6, so frame 7 brings a second press. The process is gone in frame 8, and
	// the script's next line runs in frame 9.
	RunTo(5, CTLBIT_A);
	RunTo(6);
	RunTo(7, CTLBIT_A);  // the end
	EXPECT_NE(Find("P_GAMEOVER"), nullptr);
	RunTo(8);
	EXPECT_EQ(Find("P_GAMEOVER"), nullptr);
	EXPECT_EQ(ScrGetWvar(1), 0);
	RunTo(9);
	EXPECT_EQ(ScrGetWvar(1), 1);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(SceneMgrTest, UnknownSceneWordStopsTheSceneScriptAndTheGameGoesOn)
{
	BootScript({"*START", "@SCENE CREDITS", "@SET WVAR01 1", "@END"});
	RunTo(10);
	EXPECT_TRUE(Reported(SyntaxError(2)));
	EXPECT_EQ(ScrGetWvar(1), 0);
	// Not stuck: the options window still opens and closes, and a reset
	// runs the script again.
	Run(1, CTLBIT_START);
	EXPECT_TRUE(Find("P_SCENE")->IsPaused());
	Run(1);
	Run(1, CTLBIT_START);
	EXPECT_FALSE(Find("P_SCENE")->IsPaused());
	// Drops the first report, so that the one found below can only come from the run after the
	// reset.
	debug.Clear();
	gAPPWORK.bReset = 1;
	Run(5);
	EXPECT_TRUE(Reported(SyntaxError(2)));
}

TEST_F(SceneMgrTest, AMissingOrEmptySceneScriptEndsTheProgramNamingIt)
{
	// EXPECT_EXIT runs Boot in a child process, so the test outlives the exit. The pattern is
	// matched against the child's error output, which is why SCR_LOUD is needed.
	EXPECT_EXIT(SCR_LOUD(Boot()), ::testing::ExitedWithCode(1), "data/script/scene\\.txt : ");
	WriteScript("scene.txt", {"*START"});
	EXPECT_EXIT(SCR_LOUD(Boot()), ::testing::ExitedWithCode(1), "data/script/scene\\.txt : ");
}

TEST_F(SceneMgrTest, SceneScriptReadsNoOperandOfAnotherProcess)
{
	const struct {
		const char* pLine;
		bool bRuns;
	} cases[] = {
		{"@SET WVAR01 GFLG012", false},
		{"@GFLG012 ON", false},
		{"@SET WVAR01 WFLG01", true},
	};
	for (const auto& c : cases) {
		// A fresh kernel and frame count make frame 3 the script's first line again for each case.
		GosInit(160, 120);
		nFrame = 0;
		debug.Clear();
		BootScript({"*START", c.pLine, "@ADD WVAR07 1", "@END"});
		ScrSetWvar(7, 0);
		RunTo(4);
		EXPECT_EQ(Reported(SyntaxError(2)), !c.bRuns) << c.pLine;
		EXPECT_EQ(ScrGetWvar(7), c.bRuns ? 1 : 0) << c.pLine;
	}
}

TEST_F(SceneMgrTest, ResetStartsTheSceneScriptAgainAndItsScenesRunAsBefore)
{
	BootScript({"*START", "@ADD WVAR07 1", "@SCENE GAMEOVER", "@END"});
	RunTo(5);
	EXPECT_EQ(ScrGetWvar(7), 1);
	// The new process has the same name, so only the serial tells it from the old one.
	const uint32_t nOldScene = Find("P_GAMEOVER")->GetSerial();
	gAPPWORK.bReset = 1;
	RunTo(6);
	RunTo(7);
	EXPECT_EQ(Find("P_GAMEOVER"), nullptr);
	RunTo(8);
	EXPECT_EQ(ScrGetWvar(7), 1);
	RunTo(9);
	// 2 is the kept 1 plus the second run, four frames after the flag was set.
	EXPECT_EQ(ScrGetWvar(7), 2);
	RunTo(10);
	ASSERT_NE(Find("P_GAMEOVER"), nullptr);
	EXPECT_NE(Find("P_GAMEOVER")->GetSerial(), nOldScene);
	RunTo(11, CTLBIT_A);
	RunTo(12);
	RunTo(13, CTLBIT_A);
	RunTo(14);
	EXPECT_EQ(Find("P_GAMEOVER"), nullptr);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(SceneMgrTest, SecondSceneWhileOneRunsIsRefused)
{
	BootScript({"*START", "@SCENE GAMEOVER", "@SET WVAR01 1", "@END"});
	RunTo(5);
	const auto pStage = MakeScript("*T\r\n@SCENE TITLE\r\n@END\r\n");
	EXPECT_EQ(g_SyncScript.Run(pStage.get(), "*T", 0), 0);
	EXPECT_TRUE(asserts.Has("!bRunning"));
	RunTo(6);
	EXPECT_EQ(Find("P_TITLE"), nullptr);
	RunTo(7, CTLBIT_A);
	RunTo(8);
	RunTo(9, CTLBIT_A);
	RunTo(11);
	EXPECT_EQ(Find("P_GAMEOVER"), nullptr);
	EXPECT_EQ(ScrGetWvar(1), 1);
}

}  // namespace
