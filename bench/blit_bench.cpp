#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/benchscene.h"
#include "libimgp/blendop.h"
#include "libimgp/blit8.h"
#include "libimgp/copypixels.h"
#include "libimgp/image.h"
#include "libimgp/pal8sheet.h"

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

// A map layer's chip sheet: 16x16 chips with a keyed 2-pixel top and left
// border.
struct MapLayerChips {
	MapLayerChips()
	{
		screen.Create(160, 120);
		sheet.Create(256, 256);
		for (uint32_t y = 0; y < 256; ++y)
			for (uint32_t x = 0; x < 256; ++x)
				sheet.GetLine(y)[x] = (x % 16 < 2 || y % 16 < 2) ? 0 : (uint8_t)(x * 3 + y * 5);
		for (uint32_t i = 0; i < 256; ++i) palette[i] = i ? i * 0x010305u & 0xFFFFFF : 0x00FF00;
	}
	// fChip (x, y, srcX, srcY) for the layer's 11 x 9 chips, scrolled to
	// lie between cells.
	template <class F>
	static void EachChip(F fChip)
	{
		for (int32_t row = 0; row < 9; ++row)
			for (int32_t column = 0; column < 11; ++column)
				fChip(column * 16 - 5, row * 16 - 3, (column + row) % 16 * 16, row * 16);
	}
	CImage32 screen;
	CImage8 sheet;
	uint32_t palette[256];
};

// A map layer's 16x16 paletted chips, keyed (range 0) or half blended (1),
// looked up in the palette as they are drawn.
void BM_BltPal8MapLayer(benchmark::State& state)
{
	StartKernel();
	MapLayerChips layer;
	const CBlendOp* pOp = state.range(0) ? (const CBlendOp*)&g_BlendHalf : &g_BlendKey;
	for (auto _ : state) {
		layer.EachChip([&](int32_t x, int32_t y, int32_t srcX, int32_t srcY) {
			BltPal8(&layer.screen, x, y, srcX, srcY, 16, 16, &layer.sheet, layer.palette, pOp);
		});
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_BltPal8MapLayer)->Arg(0)->Arg(1);

// The same layer drawn from the sheet kept expanded: keyed (0), half
// blended (1), or keyed with a colour that about half the chips show
// changed every frame, as the water's is (2).
void BM_Pal8SheetMapLayer(benchmark::State& state)
{
	StartKernel();
	MapLayerChips layer;
	CPal8Sheet expanded;
	expanded.Create(&layer.sheet, layer.palette);
	const Pal8Rule nRule = state.range(0) == 1 ? PAL8_HALF : PAL8_KEY;
	uint32_t nFrame = 0;
	for (auto _ : state) {
		if (state.range(0) == 2) {
			layer.palette[70] = ++nFrame % 64;
			expanded.ColourChanged(70);
		}
		layer.EachChip([&](int32_t x, int32_t y, int32_t srcX, int32_t srcY) {
			expanded.Blt(&layer.screen, x, y, srcX, srcY, 16, 16, nRule);
		});
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_Pal8SheetMapLayer)->Arg(0)->Arg(1)->Arg(2);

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
