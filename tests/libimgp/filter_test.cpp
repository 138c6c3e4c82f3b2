/*
 * Checks the filters of 32-bit images against rules written out again in plain arithmetic. Most
 * cases run a filter from src to dst and then compare the whole destination with a function of x
 * and y, which often reads the source at the computed place. Source pixels are numbered by
 * position, so a wrong coordinate shows as a wrong value. Random filters are checked by returning
 * the generator to the same point and drawing again in row order. The waves depend on call counts
 * that outlive a test, so their expectations start from the current count and not from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "libimgp/image.h"
#include "libimgp/imgpalette.h"
#include "system/gos.h"
#include "system/random.h"
#include "tests/fixtures/imagetest.h"

namespace {


// Takes 0 to 255; a larger value would carry into the next channel.
uint32_t PackGrey(int v)
{
	return (uint32_t)v * 0x010101u;
}

// The width is a power of two and the height is not, which sets wrapping by remainder apart from
// wrapping by mask in the rotation tests.
constexpr int FILTER_W = 16, FILTER_H = 12;
typedef ImagePairTest<FILTER_W, FILTER_H> FilterTest;

TEST_F(ImageTest, ColourFiltersGiveTheirExactColour)
{
	const BltCall negate = [](CImage32& d, const CImage32& s) { return d.Negate(&s); };
	// The sum is divided by 3 and truncated: 10 + 20 + 1 = 31 gives 10, or 0x0A.
	const BltCall grey = [](CImage32& d, const CImage32& s) { return d.Grey(&s); };
	const auto bright = [](int16_t a) {
		return BltCall([a](CImage32& d, const CImage32& s) { return d.Brightness(&s, a); });
	};
	const BltCall noNoise = [](CImage32& d, const CImage32& s) { return d.AddNoise(&s, 0); };
	// Both sides are halved before they are added, so 0xFF and 0x01 give 0x7F + 0 = 0x7F, not
	// 0x80.
	const BltCall half = [](CImage32& d, const CImage32& s) { return d.Half(&s); };
	// The weights are a and 256 - a, divided by 256. White over black at 128 gives 255 * 128 / 256
	// = 127, and at 0 the destination stays exact.
	const auto blend = [](uint8_t a) {
		return BltCall([a](CImage32& d, const CImage32& s) { return d.BlendConst(&s, a); });
	};
	const BltCall blendRGB = [](CImage32& d, const CImage32& s) { return d.BlendRGB(&s, 255, 128, 0); };
	const BltCall srcAlpha = [](CImage32& d, const CImage32& s) { return d.BlendSrcAlpha(&s); };
	const BltCall add = [](CImage32& d, const CImage32& s) { return d.AddImage(&s); };
	// The source is taken from the destination: 0xC8 - 0x64 leaves 0x64, and 0x0A - 0x14 stops at
	// 0.
	const BltCall sub = [](CImage32& d, const CImage32& s) { return d.SubImage(&s); };
	// After the name and the call come the source colour, the destination's colour before the
	// call, and the expected result.
	ExpectPixelRules({
		{"negate of black", negate, 0x00000000, 0, 0xFFFFFFFF},
		{"negate of green is magenta with the top byte set", negate, 0x0000FF00, 0, 0xFFFF00FF},
		{"grey of red", grey, 0x00FF0000, 0, 0x00555555},
		{"grey rounds down and drops the top byte", grey, 0xFF0A1401, 0, 0x000A0A0A},
		{"brighter, saturated", bright(32), 0x00F01000, 0, 0x00FF3020},
		{"darker, floored", bright(-32), 0x00F01000, 0, 0x00D00000},
		{"the fades' black", bright(-256), 0x00FFFFFF, 0, 0},
		{"brightness clears the top byte", bright(0), 0xAB123456, 0, 0x00123456},
		{"noise of 0 copies and clears the top byte", noNoise, 0xFF123456, 0, 0x00123456},
		{"half", half, 0xFF0080, 0x0102FE, 0x7F01BF},
		{"blend 128 of white over black", blend(128), 0xFFFFFF, 0, 0x7F7F7F},
		{"blend 255 leaves 1/256 of the destination", blend(255), 0xFFFFFF, 0, 0xFEFEFE},
		{"blend 0 keeps the destination", blend(0), 0xFFFFFF, 0x123456, 0x123456},
		{"blend per channel", blendRGB, 0xFFFFFF, 0, 0xFE7F00},
		{"blend by the source's top byte", srcAlpha, 0x80FFFFFF, 0, 0x7F7F7F},
		{"add saturates", add, 0xC08040, 0x808080, 0xFFFFC0},
		{"subtract floors", sub, 0x146405, 0x0AC805, 0x006400},
	});
}

// The size check has to come before the special cases: a mosaic block of 0 and a blur of 0 copy
// the source when the sizes agree, but may not do so here.
TEST_F(FilterTest, FiltersOfUnequalSizeWriteNothing)
{
	CImage32 small;
	ASSERT_EQ(small.Create(FILTER_W, FILTER_H - 1), 1);
	// Only the map is too narrow in the Displace call; its source fits.
	CImage8 map;
	ASSERT_EQ(map.Create(FILTER_W - 1, FILTER_H), 1);
	const std::function<int()> calls[] = {
		[&] { return dst.Copy(&small); },
		[&] { return dst.Negate(&small); },
		[&] { return dst.Grey(&small); },
		[&] { return dst.Mosaic(&small, 2, 2); },
		[&] { return dst.Mosaic(&small, 0, 2); },
		[&] { return dst.Scatter(&small, 1); },
		[&] { return dst.MotionBlur(&small, 0, 4); },
		[&] { return dst.MotionBlur(&small, 3, 4); },
		[&] { return dst.Brightness(&small, 9); },
		[&] { return dst.AddNoise(&small, 9); },
		[&] { return dst.Scroll(&small, 1, 1); },
		[&] { return dst.WaveH(&small, 3, 4); },
		[&] { return dst.WaveV(&small, 3, 5); },
		[&] { return dst.Half(&small); },
		[&] { return dst.BlendSrcAlpha(&small); },
		[&] { return dst.Scanlines(&small); },
		[&] { return dst.Flip(&small, 1, 0); },
		[&] { return dst.Displace(&src, &map, 0); },
		[&] { return dst.SetAlpha8(&map); },
		[&] { return dst.FromImage8(&map, nullptr); },
		[&] { return dst.Copy(nullptr); },
	};
	// The destination is not refilled between calls, so a stray write fails from that call on.
	for (const auto& c : calls) {
		EXPECT_EQ(c(), 0);
		ExpectImage([](int, int) { return BACK; }, "unequal");
	}
}

TEST_F(ImageTest, FiltersOfImagesWithoutColumnsOrRows)
{
	// Create accepts both sizes, and the filters succeed with nothing to do. Scroll wraps by the
	// image's size, and a remainder by 0 is undefined, so the empty case has to be met before
	// that. RotoZoom reports 0, as there is no source pixel to show.
	for (auto size : {std::pair<int32_t, uint32_t>{0, 5}, {5, 0}}) {
		CImage32 a, b;
		ASSERT_EQ(a.Create(size.first, size.second), 1);
		ASSERT_EQ(b.Create(size.first, size.second), 1);
		EXPECT_EQ(a.Scroll(&b, 3, 4), 1);
		EXPECT_EQ(a.Mosaic(&b, 2, 2), 1);
		EXPECT_EQ(a.Scatter(&b, 2), 1);
		EXPECT_EQ(a.MotionBlur(&b, 3, 1), 1);
		EXPECT_EQ(a.WaveH(&b, 3, 4), 1);
		EXPECT_EQ(a.WaveV(&b, 3, 4), 1);
		EXPECT_EQ(a.RotoZoom(0, 0, &b, 0, 0, 0.5f, 1.0f, 0), 0);
	}
}

TEST_F(FilterTest, CopyAndFillCoverEveryPixel)
{
	// A set top byte shows that Copy carries all 32 bits.
	At(src, 3, 4) = 0xFFFFFFFF;
	EXPECT_EQ(dst.Copy(&src), 1);
	ExpectImage([&](int x, int y) { return Src(x, y); }, "copy");
	// The value is stored as it stands and not read as a 15-bit colour.
	EXPECT_EQ(dst.Fill(0x7C00), 1);
	ExpectImage([](int, int) { return 0x7C00u; }, "fill");
}

TEST_F(FilterTest, MosaicBlocksTakeTheirTopLeftAndAreCutAtTheEdges)
{
	struct {
		// With 3x5 the last column is a block one pixel wide and the last two rows a cut block;
		// 1x1 is a copy, 16x12 gives one colour, and 40 is wider than the image.
		uint16_t w, h;
	} cases[] = {{3, 5}, {1, 1}, {16, 12}, {40, 7}};
	for (auto c : cases) {
		EXPECT_EQ(dst.Mosaic(&src, c.w, c.h), 1);
		ExpectImage([&](int x, int y) { return Src(x - x % c.w, y - y % c.h); }, "mosaic");
	}
}

TEST_F(ImageTest, MosaicOfThreeLeavesALastColumnOnePixelWide)
{
	CImage32 dst, src;
	ASSERT_EQ(dst.Create(160, 120), 1);
	ASSERT_EQ(src.Create(160, 120), 1);
	Number(src, 0);
	EXPECT_EQ(dst.Mosaic(&src, 3, 3), 1);
	// 160 is 53 * 3 + 1, so column 159 starts a block of its own while 158 still belongs to the
	// one at 156.
	for (int y = 0; y < 120; ++y) {
		EXPECT_EQ(At(dst, 159, y), At(src, 159, y - y % 3));
		EXPECT_EQ(At(dst, 158, y), At(src, 156, y - y % 3));
	}
}

TEST_F(FilterTest, MosaicWithoutABlockCopiesAndReportsZero)
{
	At(src, 0, 0) = 0xFFFFFFFF;
	// A return of 0 therefore does not mean an untouched destination: unequal sizes write nothing,
	// a block of 0 copies.
	EXPECT_EQ(dst.Mosaic(&src, 0, 4), 0);
	ExpectImage([&](int x, int y) { return Src(x, y); }, "mosaic 0");
}

TEST_F(FilterTest, MotionBlurWeighsTapsAlongTheRow)
{
	// The top byte is set in the source and expected to be 0 in the blurred result. The greys
	// reach 10 * 15 + 11 = 161, within a byte.
	for (int y = 0; y < FILTER_H; ++y)
		for (int x = 0; x < FILTER_W; ++x) At(src, x, y) = 0xFF000000 | PackGrey(10 * x + y);
	struct {
		int8_t amount;
		uint8_t step;
	} cases[] = {{1, 4}, {2, 1}, {-3, 2}, {5, 7}, {-128, 1}};
	// The case -128 has a magnitude that int8_t cannot hold, so the count is taken as int. Its
	// weights add up to 128 * 129 / 2 = 8256.
	for (auto c : cases) {
		EXPECT_EQ(dst.MotionBlur(&src, c.amount, c.step), 1);
		const int n = std::abs((int)c.amount), dir = c.amount > 0 ? c.step : -c.step;
		ExpectImage(
			[&](int x, int y) {
				// The nearest tap weighs n and the farthest 1; the pixel itself is left out. For
				// amount 2 and step 1, pixel (0, 0) gives (10 * 2 + 20 * 1) / 3 = 13. Each tap is
				// clamped before the next step is added, so taps past an edge repeat the edge
				// pixel.
				int sum = 0, tap = x;
				for (int k = 1; k <= n; ++k) {
					tap = std::clamp(tap + dir, 0, FILTER_W - 1);
					sum += (10 * tap + y) * (n + 1 - k);
				}
				return PackGrey(sum / (n * (n + 1) / 2));
			},
			"blur");
	}
	// With no taps the total weight would be 0, so this is a plain copy that keeps the top byte.
	EXPECT_EQ(dst.MotionBlur(&src, 0, 4), 1);
	ExpectImage([&](int x, int y) { return Src(x, y); }, "blur 0 copies");
}

TEST_F(FilterTest, MotionBlurOfOneTapTakesThePixelFourToTheRight)
{
	EXPECT_EQ(dst.MotionBlur(&src, 1, 4), 1);
	// Columns 12 to 15 would read past the row and take column 15.
	ExpectImage([&](int x, int y) { return Src(std::min(x + 4, FILTER_W - 1), y) & 0xFFFFFF; }, "one tap");
}

TEST_F(FilterTest, ScatterAndNoiseDrawTheirRandomNumbersInRowOrder)
{
	struct {
		int32_t radius;
	} cases[] = {{2}, {0}, {-3}, {40}};
	// A radius of -3 makes the span -5. The remainder takes the sign of the dividend, so a
	// non-negative draw gives 0 to 4, and subtracting -3 moves the read place 3 to 7 to the right
	// or down.
	for (auto c : cases) {
		ResetRandom();
		EXPECT_EQ(dst.Scatter(&src, c.radius), 1);
		ResetRandom();
		const int span = 2 * c.radius + 1;
		ExpectImage(
			[&](int x, int y) {
				// Declarators are evaluated in order, so the horizontal draw comes first; as two
				// arguments of one call their order would be open.
				const int a = GetRandom(), b = GetRandom();
				const int sx = std::clamp(a % span + x - c.radius, 0, FILTER_W - 1);
				return Src(sx, std::clamp(b % span + y - c.radius, 0, FILTER_H - 1));
			},
			"scatter");
	}
	// With noise up to 40, red saturates from 16 on and green from 32 on. Blue reaches 208 + 40 =
	// 248 at most, so its formula below needs no limit.
	Fill(src, 0xFFF0E0D0);
	// From the table's start, and from a read position past its middle, so
	// that the pixels' values wrap round its end; the values after them are
	// the game's next.
	for (int nTaken : {0, 217}) {
		const auto fStart = [nTaken] {
			ResetRandom();
			StepRandom();
			for (int i = 0; i < nTaken; ++i) GetRandom();
		};
		fStart();
		EXPECT_EQ(dst.AddNoise(&src, 40), 1);
		// The value drawn next shows how far the filter moved the generator: one draw for each of
		// the 192 pixels.
		const int nNext = GetRandom();
		fStart();
		ExpectImage(
			[](int, int) {
				const uint32_t k = (uint32_t)(GetRandom() % 41);
				return std::min(0xF0 + k, 255u) << 16 | std::min(0xE0 + k, 255u) << 8 | (0xD0 + k);
			},
			"noise");
		EXPECT_EQ(GetRandom(), nNext) << nTaken;
	}
}

// Pictures of many pixels take the table round many times, from any read
// position, whatever the amount; in place too. Each pixel is the rule's, a
// channel at a time, and the value after them is the game's next.
TEST_F(ImageTest, NoiseFollowsTheRandomTableRoundAndRound)
{
	struct {
		int32_t w;
		uint32_t h;
		// An amount of 0 still draws once per pixel; only the added value is 0.
		uint8_t n;
		int nTaken;
		bool bInPlace;
	} cases[] = {
		{1, 1, 40, 0, false}, {7, 3, 255, 299, false}, {160, 120, 0, 0, false}, {160, 120, 1, 217, false},
		{160, 120, 40, 299, false}, {160, 120, 255, 83, false}, {301, 1, 9, 1, false}, {300, 2, 77, 0, false},
		{160, 120, 40, 150, true}, {33, 17, 200, 298, true},
	};
	for (auto c : cases) {
		CImage32 src, dst, original;
		for (CImage32* p : {&src, &dst, &original}) {
			ASSERT_EQ(p->Create(c.w, c.h), 1);
			// The seed starts afresh for each image, so all three hold the same pixels. The third
			// stays untouched for the comparison, because the in-place cases overwrite src.
			uint32_t nSeed = 12345;
			for (uint32_t i = 0; i < p->GetPixelNum(); ++i) ((uint32_t*)p->GetBits())[i] = nSeed = nSeed * 1103515245u + 12345u;
		}
		CImage32* pOut = c.bInPlace ? &src : &dst;
		const auto fStart = [&c] {
			ResetRandom();
			StepRandom();
			for (int i = 0; i < c.nTaken; ++i) GetRandom();
		};
		fStart();
		ASSERT_EQ(pOut->AddNoise(&src, c.n), 1);
		const int nNext = GetRandom();
		fStart();
		for (uint32_t y = 0; y < c.h; ++y)
			for (int32_t x = 0; x < c.w; ++x) {
				// The amount is promoted to int before 1 is added, so 255 gives a divisor of 256
				// and not 0.
				const uint32_t s = At(original, x, (int)y), k = (uint32_t)(GetRandom() % (c.n + 1));
				const auto fChannel = [&](int nShift) { return std::min((s >> nShift & 0xFF) + k, 255u) << nShift; };
				ASSERT_EQ(At(*pOut, x, (int)y), fChannel(16) | fChannel(8) | fChannel(0))
					<< c.w << "x" << c.h << " noise " << (int)c.n << " from " << c.nTaken << " at " << x << "," << y;
			}
		EXPECT_EQ(GetRandom(), nNext) << c.w << "x" << c.h << " from " << c.nTaken;
	}
}

TEST_F(FilterTest, ScrollWrapsAround)
{
	struct {
		// The first case is a full turn each way and so a copy. For the last, -1000003 leaves -3
		// in a width of 16 and 777 leaves 9 in a height of 12, so (0, 0) reads (13, 9).
		int32_t dx, dy;
	} cases[] = {{FILTER_W, -FILTER_H}, {1, 0}, {-3, 5}, {0, 1}, {-1000003, 777}};
	for (auto c : cases) {
		EXPECT_EQ(dst.Scroll(&src, c.dx, c.dy), 1);
		// A remainder keeps the sign of its dividend, hence the added size and the second
		// remainder.
		ExpectImage([&](int x, int y) { return Src((int)((x + c.dx % FILTER_W + FILTER_W) % FILTER_W), (int)((y + c.dy % FILTER_H + FILTER_H) % FILTER_H)); },
			"scroll");
	}
	EXPECT_EQ(src.Scroll(&src, 1, 0), 1);  // through the temporary, so in place too
	EXPECT_EQ(At(src, 0, 0), 0x100001u);
	EXPECT_EQ(At(src, FILTER_W - 1, 0), 0x100000u);
}

TEST_F(FilterTest, ScrollKeepsItsTemporaryInGlobal)
{
	Start("P_SCROLL", &Idle);
	GosUpdate();
	CProcess* pProcess = Find("P_SCROLL");
	ASSERT_NE(pProcess, nullptr);
	// Both levels are taken before the first scroll here, so the temporary shows up in one of
	// them.
	const uint32_t nGlobalUsed = PoolUsed();
	uint32_t nUsed = 0, nFree = 0;
	pProcess->cMcb.GetUsage(&nUsed, &nFree);
	{
		// The process is current during these calls, so its own memory would grow if the temporary
		// were allocated there.
		CContextScope scope(pProcess);
		EXPECT_EQ(dst.Scroll(&src, 2, 3), 1);
		EXPECT_EQ(dst.Scroll(&src, 1, 1), 1);
	}
	uint32_t nUsedAfter = 0;
	pProcess->cMcb.GetUsage(&nUsedAfter, &nFree);
	EXPECT_EQ(nUsedAfter, nUsed);
	EXPECT_GT(PoolUsed(), nGlobalUsed);
	const uint32_t nOnce = PoolUsed();
	// A scroll of the same size reuses the temporary, even outside the process.
	EXPECT_EQ(dst.Scroll(&src, 1, 1), 1);
	EXPECT_EQ(PoolUsed(), nOnce);
}

TEST_F(FilterTest, ScrollAfterAFreshKernelLeavesTheNewPoolsBlocksAlone)
{
	EXPECT_EQ(dst.Scroll(&src, 1, 0), 1);
	// This replaces the pool that holds the temporary of the first scroll. A scroll still writing
	// through the old pointer would hit the new blocks. The fixture's src and dst belong to the
	// old pool too and are not used after this.
	GosInit(160, 120);
	CImage32 a, b, fresh;  // fresh takes the place the old temporary had
	ASSERT_EQ(a.Create(FILTER_W, FILTER_H), 1);
	ASSERT_EQ(b.Create(FILTER_W, FILTER_H), 1);
	ASSERT_EQ(fresh.Create(FILTER_W, FILTER_H), 1);
	Fill(fresh, 0x123456);
	Number(a, 0);
	EXPECT_EQ(b.Scroll(&a, 1, 0), 1);
	EXPECT_EQ(Pixels(fresh), std::vector<uint32_t>(FILTER_W * FILTER_H, 0x123456u));
	EXPECT_EQ(At(b, 0, 0), 1u);
}

// trunc(sin((line + count) * k) * amplitude), k = cycles * 2 pi / lines, in
// the precision the waves keep.
int WaveShift(int line, uint32_t count, int amplitude, int cycles, int lines)
{
	// The mix of float and double matters: the result is cut to a whole number, so other rounding
	// could move a line by one pixel. With 1 cycle over 12 lines, amplitude -3 and line + count =
	// 1, the sine is about 0.5 and -1.5 becomes -1.
	const float k = (float)cycles * 6.283185f / (float)lines;
	// The sum is formed in 64 bits, so a large count does not wrap.
	const float arg = (float)(line + (int64_t)count) * k;
	return (int)(std::sin((double)arg) * amplitude);
}

TEST_F(FilterTest, WavesShiftLinesByASineOfTheCallCountAndUncoverBlack)
{
	struct {
		const char* name;
		int (CImage32::*wave)(const CImage32*, int32_t, int32_t);
		uint32_t (*count)();
		bool bVertical;
	} waves[] = {
		{"wave h", &CImage32::WaveH, &CImage32::GetWaveHCount, false},
		{"wave v", &CImage32::WaveV, &CImage32::GetWaveVCount, true},
	};
	struct {
		int amplitude, cycles;
	} cases[] = {{5, 4}, {-3, 1}, {16, 2}, {100, 4}, {0, 3}};
	for (const auto& w : waves)
		for (auto c : cases) {
			// A wave raises its count first and uses the raised value, hence the 1.
			const uint32_t count = w.count() + 1;
			EXPECT_EQ((dst.*w.wave)(&src, c.amplitude, c.cycles), 1);
			EXPECT_EQ(w.count(), count);
			// A horizontal wave shifts rows along x, a vertical one shifts columns along y; the
			// number of lines and their length swap accordingly.
			const int lines = w.bVertical ? FILTER_W : FILTER_H, len = w.bVertical ? FILTER_H : FILTER_W;
			ExpectImage(
				[&](int x, int y) {
					const int line = w.bVertical ? x : y, along = w.bVertical ? y : x;
					// A positive shift moves the picture right or down. Amplitude 100 exceeds both
					// lengths, so many lines become wholly black.
					const int from = along - WaveShift(line, count, c.amplitude, c.cycles, lines);
					if (from < 0 || from >= len) return 0u;
					return w.bVertical ? Src(x, from) : Src(from, y);
				},
				w.name);
		}
}

// The same wave call after call, and once with another amplitude between:
// each call's lines move by its own count's shifts.
TEST_F(FilterTest, AWaveCalledAgainShiftsByItsNewCount)
{
	for (bool bVertical : {false, true})
		for (int amplitude : {5, 5, 5, 2, 5, 5}) {
			const int cycles = 4;
			const uint32_t count = (bVertical ? CImage32::GetWaveVCount() : CImage32::GetWaveHCount()) + 1;
			EXPECT_EQ(bVertical ? dst.WaveV(&src, amplitude, cycles) : dst.WaveH(&src, amplitude, cycles), 1);
			const int lines = bVertical ? FILTER_W : FILTER_H, len = bVertical ? FILTER_H : FILTER_W;
			ExpectImage(
				[&](int x, int y) {
					const int line = bVertical ? x : y, along = bVertical ? y : x;
					const int from = along - WaveShift(line, count, amplitude, cycles, lines);
					if (from < 0 || from >= len) return 0u;
					return bVertical ? Src(x, from) : Src(from, y);
				},
				bVertical ? "wave v" : "wave h");
		}
}

TEST_F(FilterTest, RotoZoomShowsTheOffsetAtTheCentre)
{
	EXPECT_EQ(dst.RotoZoom(8, 6, &src, 8, 6, 0.0f, 1.0f, 0), 1);
	ExpectImage([&](int x, int y) { return Src(x, y); }, "identity");
	// The source point (8, 6) is shown at destination (8, 6), and distances from it are halved:
	// column 15 reads 8 + 7 / 2 = 11, the same as 4 + 15 / 2.
	EXPECT_EQ(dst.RotoZoom(8, 6, &src, 8, 6, 0.0f, 2.0f, 0), 1);
	ExpectImage([&](int x, int y) { return Src(4 + x / 2, 3 + y / 2); }, "zoom 2");
	// Places outside the source wrap: (0, 0) reads column -3, which is 13, and row 20, which is 8.
	EXPECT_EQ(dst.RotoZoom(0, 0, &src, -3, 20, 0.0f, 1.0f, 0), 1);
	ExpectImage([&](int x, int y) { return Src((x - 3 + FILTER_W) % FILTER_W, (y + 20) % FILTER_H); }, "tiles the plane");
	// The last argument replaces the remainder by an AND with size - 1. For 16 columns that is the
	// same; for 12 rows it is not: y = 4 gives 24 & 11 = 8, where the remainder would be 0.
	EXPECT_EQ(dst.RotoZoom(0, 0, &src, -3, 20, 0.0f, 1.0f, 1), 1);  // a mask of 15 and 11
	ExpectImage([&](int x, int y) { return Src((x - 3) & 15, (y + 20) & 11); }, "mask");
}

TEST_F(FilterTest, RotoZoomTurnsInFixedPoint)
{
	const float angle = 0.5f, zoom = 1.5f;
	EXPECT_EQ(dst.RotoZoom(8, 6, &src, 2, 3, angle, zoom, 0), 1);
	const double c = std::cos(angle), s = std::sin(angle);
	// Steps are 16.16 fixed point, truncated once and then multiplied by x and y. Working out each
	// pixel in floating point would drift away from this.
	const int64_t cosZ = (int64_t)(c / zoom * 65536), sinZ = (int64_t)(s / zoom * 65536);
	// The start is the turned and scaled place of destination (0, 0), which lies at (-8, -6) from
	// the centre.
	const int64_t u0 = (int64_t)((-8 * c + 6 * s) / zoom * 65536), v0 = (int64_t)((-8 * s - 6 * c) / zoom * 65536);
	ExpectImage(
		[&](int x, int y) {
			const int64_t u = u0 - y * sinZ + x * cosZ + 2 * 65536, v = v0 + y * cosZ + x * sinZ + 3 * 65536;
			// The right shift rounds negative places down, and the two remainders bring them into
			// the source.
			return Src((int)(((u >> 16) % FILTER_W + FILTER_W) % FILTER_W), (int)(((v >> 16) % FILTER_H + FILTER_H) % FILTER_H));
		},
		"turned");
}

TEST_F(ImageTest, RotoZoomReadsASourceOfAnySize)
{
	CImage32 dst, src;
	ASSERT_EQ(dst.Create(5, 3), 1);
	ASSERT_EQ(src.Create(7, 4), 1);
	Number(src, 0);
	// The equal-size rule does not apply here. (0, 0) reads (6, 3), and (1, 1) wraps in both
	// directions to (0, 0).
	EXPECT_EQ(dst.RotoZoom(0, 0, &src, 6, 3, 0.0f, 1.0f, 0), 1);
	for (int y = 0; y < 3; ++y)
		for (int x = 0; x < 5; ++x) EXPECT_EQ(At(dst, x, y), At(src, (x + 6) % 7, (y + 3) % 4));
	CImage32 empty;
	EXPECT_EQ(dst.RotoZoom(0, 0, &empty, 0, 0, 0.0f, 1.0f, 0), 0);
}

TEST_F(FilterTest, ScanlinesHalveTwoRowsOfThree)
{
	Fill(src, 0xFF8143FF);
	EXPECT_EQ(dst.Scanlines(&src), 1);
	// Rows 0, 3, 6 and 9 are copied with their top byte. The others are halved per channel, 0x81
	// to 0x40 and 0x43 to 0x21, and lose the top byte.
	ExpectImage([](int, int y) { return y % 3 == 0 ? 0xFF8143FFu : 0x0040217Fu; }, "scanlines");
}

TEST_F(FilterTest, FlipMirrorsTheWholeImage)
{
	// The set top byte has to travel with its pixel, to (13, 2) in the first case.
	At(src, 2, 2) = 0xFFFFFFFF;
	struct {
		int mx, my;
	} cases[] = {{1, 0}, {0, 1}, {1, 1}, {0, 0}};
	for (auto c : cases) {
		EXPECT_EQ(dst.Flip(&src, c.mx, c.my), 1);
		ExpectImage([&](int x, int y) { return Src(c.mx ? FILTER_W - 1 - x : x, c.my ? FILTER_H - 1 - y : y); }, "flip");
	}
}

TEST_F(FilterTest, DisplaceMovesBySlopesOfAMapOfTheSameSize)
{
	CImage8 map;
	ASSERT_EQ(map.Create(FILTER_W, FILTER_H), 1);
	const auto mapAt = [](int x, int y) { return (x * 7 + y * 3) % 5; };
	for (int y = 0; y < FILTER_H; ++y)
		for (int x = 0; x < FILTER_W; ++x) map.GetLine((uint32_t)y)[x] = (uint8_t)mapAt(x, y);
	EXPECT_EQ(dst.Displace(&src, &map, 1), 1);
	ExpectImage(
		[&](int x, int y) {
			// The last column and row have no next neighbour to take a slope from and are left
			// unwritten.
			if (x == FILTER_W - 1 || y == FILTER_H - 1) return BACK;
			// With a last argument of 1 the slope counts double. At (0, 0) the map reads 0, with 2
			// to the right and 3 below, so the offsets are -4 and -6 and the place is clamped to
			// (0, 0).
			const int dx = (mapAt(x, y) - mapAt(x + 1, y)) * 2, dy = (mapAt(x, y) - mapAt(x, y + 1)) * 2;
			return Src(std::clamp(x + dx, 0, FILTER_W - 1), std::clamp(y + dy, 0, FILTER_H - 1));
		},
		"displace");
}

TEST_F(FilterTest, EightBitSourcesGiveColourOrTheTopByte)
{
	CImage8 idx;
	ASSERT_EQ(idx.Create(FILTER_W, FILTER_H), 1);
	// The indices wrap at 256: pixel 86 gets 258 - 256 = 2.
	for (uint32_t i = 0; i < idx.GetPixelNum(); ++i) idx.GetBits()[i] = (uint8_t)(i * 3);
	EXPECT_EQ(dst.FromImage8(&idx, nullptr), 1);
	ExpectImage([&](int x, int y) { return (uint32_t)(uint8_t)((y * FILTER_W + x) * 3) * 0x010101u; }, "grey index");
	CImgPalette palette;
	const uint8_t bgr[4] = {0x11, 0x22, 0x33, 0x44};
	// Entry 6 is the index of pixel 2. The bytes are blue, green, red and one that does not reach
	// the pixel. Entries not set stay grey, as pixel 3 with index 9 shows.
	ASSERT_EQ(palette.SetEntry(6, bgr), 1);
	EXPECT_EQ(dst.FromImage8(&idx, &palette), 1);
	EXPECT_EQ(At(dst, 2, 0), 0x332211u);
	EXPECT_EQ(At(dst, 3, 0), 0x090909u);
	// SetAlpha8 replaces 0xAA by the map's value and keeps the colour below it; ClearAlpha then
	// zeroes the top byte alone.
	Fill(dst, 0xAA123456);
	EXPECT_EQ(dst.SetAlpha8(&idx), 1);
	ExpectImage([&](int x, int y) { return (uint32_t)(uint8_t)((y * FILTER_W + x) * 3) << 24 | 0x123456u; }, "alpha");
	dst.ClearAlpha();
	ExpectImage([](int, int) { return 0x123456u; }, "alpha cleared");
}

TEST_F(FilterTest, FillNoiseIsGreyNoiseInPixelOrder)
{
	ResetRandom();
	dst.FillNoise(9);
	ResetRandom();
	// One draw from 0 to 9 serves all three channels of a pixel; a draw per channel would put the
	// sequence out of step.
	ExpectImage([](int, int) { return (uint32_t)(GetRandom() % 10) * 0x010101u; }, "noise");
}

}  // namespace
