#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/benchscene.h"
#include "libimgp/blendop.h"
#include "libimgp/blit8.h"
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

// A map layer's 16x16 paletted chips, 11 x 9 of them scrolled to lie
// between cells, keyed (range 0) or half blended (1), as the map draws them.
void BM_BltPal8MapLayer(benchmark::State& state)
{
	StartKernel();
	CImage32 screen;
	CImage8 sheet;
	screen.Create(160, 120);
	sheet.Create(256, 256);
	for (uint32_t y = 0; y < 256; ++y)
		for (uint32_t x = 0; x < 256; ++x) sheet.GetLine(y)[x] = (x % 16 < 2 || y % 16 < 2) ? 0 : (uint8_t)(x * 3 + y * 5);
	uint32_t palette[256];
	for (uint32_t i = 0; i < 256; ++i) palette[i] = i ? i * 0x010305u & 0xFFFFFF : 0x00FF00;
	const CBlendOp* pOp = state.range(0) ? (const CBlendOp*)&g_BlendHalf : &g_BlendKey;
	for (auto _ : state) {
		for (int32_t row = 0; row < 9; ++row)
			for (int32_t column = 0; column < 11; ++column)
				BltPal8(&screen, column * 16 - 5, row * 16 - 3, (column + row) % 16 * 16, row * 16, 16, 16, &sheet, palette,
					pOp);
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_BltPal8MapLayer)->Arg(0)->Arg(1);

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
