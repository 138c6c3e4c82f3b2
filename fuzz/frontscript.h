#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app.h"
#include "p_app.h"
#include "platform/debugout.h"
#include "scene/option.h"
#include "scene/scenemgr.h"
#include "system/gos.h"
#include "tests/scratchdir.h"

// Starts the game as the shell does, headless and silent, in a scratch game
// folder whose script data/script/<pName> is the input, and runs the frames.
inline void RunFrontEndScript(const char* pName, const uint8_t* pData, size_t nSize, int nFrames)
{
	static const bool bReady = [] {
		setenv("SDL_AUDIODRIVER", "dummy", 1);
		setenv("SDL_VIDEODRIVER", "dummy", 1);
		PlatformSetDebugSink([](const char*, void*) {}, nullptr, true);
		return true;
	}();
	(void)bReady;
	CScratchDir dir("vernoa_fuzz_front");
	std::filesystem::create_directories("data/script");
	dir.Write(std::string("data/script/") + pName, std::string(reinterpret_cast<const char*>(pData), nSize));
	GosInit(APP_SCREEN_W, APP_SCREEN_H);
	InitSceneMgr();
	OpenOptionWindow();
	StartAppProcess();
	for (int i = 0; i < nFrames; ++i) AppUpdate();
	GosTerm();
}
