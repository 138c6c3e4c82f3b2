#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <vector>

#include "app/app.h"
#include "app/mainwnd.h"
#include "platform/window.h"

namespace {

// A changed 160x120 frame painted into a window n times its size on SDL's
// dummy video driver (the options' sizes 1 to 4, 2 the default 320x240; 6
// a full screen of 1024x768): the pass that writes the window's pixels,
// each frame pixel n^2 times.
void BM_PresentToWindow(benchmark::State& state)
{
	const int nScale = (int)state.range(0);
	setenv("SDL_VIDEODRIVER", "dummy", 1);
	if (!PlatformVideoInit() || !CreateAppWindow(APP_SCREEN_W * nScale, APP_SCREEN_H * nScale, APP_NAME)) {
		state.SkipWithError("no window");
		return;
	}
	std::vector<uint32_t> frame(APP_SCREEN_W * APP_SCREEN_H);
	for (size_t i = 0; i < frame.size(); ++i) frame[i] = (uint32_t)i * 2654435761u & 0xFFFFFF;
	for (auto _ : state) {
		PlatformPresent(frame.data(), APP_SCREEN_W, APP_SCREEN_H, APP_SCREEN_W * 4, 0, APP_SCREEN_H);
		benchmark::ClobberMemory();
	}
	PlatformVideoTerm();
}
BENCHMARK(BM_PresentToWindow)->DenseRange(1, 4)->Arg(6);

}  // namespace
