// A scene script from "*START" on the scene manager's engine, with its
// scenes, over a few hundred frames.

#include "fuzz/frontscript.h"

namespace {
constexpr int SCENE_FRAMES = 300;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	RunFrontEndScript("scene.txt", pData, nSize, SCENE_FRAMES);
	return 0;
}
