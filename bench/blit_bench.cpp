#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/benchscene.h"
#include "libimgp/copypixels.h"
#include "libimgp/image.h"

namespace {

// A 16x16 sprite with a keyed border from a 256x256 bank into the screen.
void BM_BltKeySprite16(benchmark::State& state)
{
	StartKernel();
	CImage32 screen, bank;
	screen.Create(160, 120);
	bank.Create(256, 256);
	uint32_t* p = (uint32_t*)bank.GetBits();
	for (uint32_t i = 0; i < bank.GetPixelNum(); ++i) p[i] = (i % 256 < 2 || i % 256 > 13) ? 0x00FF00 : i;
	int32_t x = 0;
	for (auto _ : state) {
		screen.BltKey(x, 52, &bank, 0, 0, 16, 16, 0x00FF00);
		x = (x + 7) % 144;
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_BltKeySprite16);

// The finished frame into the presentation image.
void BM_CopyScreen160x120(benchmark::State& state)
{
	StartKernel();
	CImage32 screen, present;
	screen.Create(160, 120);
	present.Create(160, 120);
	for (auto _ : state) {
		CopyPixelsTo32(&screen, &present);
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_CopyScreen160x120);

}  // namespace
