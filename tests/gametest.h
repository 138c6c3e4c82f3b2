#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include "scene/game/stage/area.h"
#include "scene/game/stage/gamescene.h"
#include "system/gamedata/gamedata.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/script/scriptcore/basicvar.h"
#include "system/tools/textcopy.h"
#include "tests/debugcapture.h"
#include "tests/kerneltest.h"
#include "tests/scratchdir.h"

// The game scene in P_GAME on a stage script of the test's, frame by frame.
// The area's child processes are stand-ins: each runs one task at level 3
// that writes its name into the log, so a frame's log tells which of them ran.
class GameTest : public KernelTest {
protected:
	void SetUp() override
	{
		KernelTest::SetUp();
		std::filesystem::create_directories("data/script");
		SetAreaChildStarts(STAND_INS);
		GetGameScene(0);
		CopyText(gGAMEDATA.StageFile, sizeof(gGAMEDATA.StageFile), "stage.txt");
		CopyText(gGAMEDATA.StageLabel, sizeof(gGAMEDATA.StageLabel), "*START");
		for (uint32_t i = 0; i < WVAR_NUM; ++i) ScrSetWvar(i, 0);
		nFrame = 0;
	}
	void TearDown() override
	{
		SetAreaChildStarts(nullptr);
		gGAMEDATA.Reset();
		KernelTest::TearDown();
	}

	// A script of the lines given, each ended with CR LF.
	void WriteScript(const char* pName, std::initializer_list<const char*> lines)
	{
		std::string text;
		for (const char* pLine : lines) text += std::string(pLine) + "\r\n";
		dir.Write(std::string("data/script/") + pName, text);
	}
	// Requests P_GAME, whose first step is the game scene's.
	void StartGame()
	{
		StartProcess("P_GAME", P_GAME_SIZE, &GAME_HOOKS, &KeepGameTask, 3, nullptr, 0);
	}
	// One update; the names of the stand-ins that ran in it.
	std::string Frame()
	{
		Log().clear();
		GosUpdate();
		++nFrame;
		return Log();
	}
	void Frames(int n)
	{
		for (int i = 0; i < n; ++i) Frame();
	}
	// Up to and with frame n.
	void RunTo(int n)
	{
		while (nFrame < n) Frame();
	}
	// The game starts, and the area is built and shown at the end of frame 5.
	void StartAndBuild()
	{
		StartGame();
		RunTo(AREA_SHOWN_FRAME);
	}
	static TaskFunc GameState() { return GameTask()->pFunc; }
	static bool IsPaused(const char* pName) { return IsProcessPaused(pName) != 0; }
	static bool Ran(const std::string& log, const char* pName)
	{
		return log.find(std::string(pName) + " ") != std::string::npos;
	}

	static constexpr int AREA_SHOWN_FRAME = 5;
	static constexpr const char* ALL_CHILDREN = "P_MSG P_MAP P_PLAYER P_PLAYER2 P_MONS P_EFFECT ";
	static constexpr const char* WITHOUT_PLAYER_AND_MONS = "P_MSG P_MAP P_PLAYER2 P_EFFECT ";

	CScratchDir dir;
	CDebugCapture debug;
	int nFrame = 0;

private:
	static TCB*& GameTask()
	{
		static TCB* pTcb;
		return pTcb;
	}
	// The scene manager's start of a scene, keeping the game task for the test.
	static void KeepGameTask(TCB* pTcb)
	{
		GameTask() = pTcb;
		GameStartProc(pTcb);
	}
	static void LogName(TCB*)
	{
		Log() += GOS.GetContext()->GetName();
		Log() += ' ';
	}
	static void StandIn(const char* pName)
	{
		StartProcess(pName, 64000, 8, 64, 8, 160, nullptr, &LogName, 3, nullptr, 0);
	}
	static constexpr CProcessHooks GAME_HOOKS = {nullptr, nullptr, &GameReceiveMsg};
	static constexpr AreaChildStart STAND_INS[AREA_CHILD_START_NUM] = {
		[] { StandIn("P_MSG"); },
		[] { StandIn("P_MAP"); },
		[] {
			StandIn("P_PLAYER");
			StandIn("P_PLAYER2");
		},
		[] { StandIn("P_MONS"); },
		[] { StandIn("P_EFFECT"); },
	};
};
