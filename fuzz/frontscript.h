#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/p_app.h"
#include "fuzz/harness/fuzztarget.h"
#include "scene/option.h"
#include "scene/scenemgr.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/gos.h"
#include "tests/fixtures/scratchdir.h"

// Starts the game as the shell does, headless and silent, in a scratch game
// folder whose script data/script/<pName> is the input, and runs the frames.
// The game's data, options, run-time state and frame rate start as a fresh
// program has them, whatever the input before changed.
inline void RunFrontEndScript(const char* pName, const uint8_t* pData, size_t nSize, int nFrames)
{
	FuzzSetUp();
	gAPPWORK = APPWORK();
	gGAMEDATA.Reset();
	gOPTDATA.Reset();
	ResetFrameCounts();
	CScratchDir dir("vernoa_fuzz_front");
	std::filesystem::create_directories("data/script");
	dir.Write(std::string("data/script/") + pName, FuzzBytes(pData, nSize));
	GosInit(APP_SCREEN_W, APP_SCREEN_H);
	InitSceneMgr();
	OpenOptionWindow();
	StartAppProcess();
	for (int i = 0; i < nFrames; ++i) AppUpdate();
	GosTerm();
}
