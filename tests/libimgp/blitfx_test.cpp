/*
 * Compares the tone, mix, resampling and noise blits of CImage32 with pixels that the tests work
 * out themselves. Single-pixel blits run from a table, while larger ones use ResampleTest: its
 * SetUp numbers the source and paints the destination BACK, a test blits, and ExpectArea checks
 * the whole destination against a formula. A test that compares a second blit must refill the
 * destination unless that blit rewrites the whole drawn area.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "libimgp/image.h"
#include "system/random.h"
#include "tests/fixtures/imagetest.h"

namespace {


TEST_F(ImageTest, ToneAndMixBlitsGiveTheirExactColour)
{
	const BltCall negate = [](CImage32& d, const CImage32& s) { return d.BltNegate(0, 0, &s, 0, 0, 1, 1, KEY); };
	const BltCall grey = [](CImage32& d, const CImage32& s) { return d.BltGrey(0, 0, &s, 0, 0, 1, 1, KEY); };
	const BltCall weighted = [](CImage32& d, const CImage32& s) {
		return d.BltGreyWeighted(0, 0, &s, 0, 0, 1, 1, KEY);
	};
	const auto threshold = [](uint32_t t) {
		return BltCall([t](CImage32& d, const CImage32& s) { return d.BltThreshold(0, 0, &s, 0, 0, 1, 1, t, KEY); });
	};
	const BltCall half = [](CImage32& d, const CImage32& s) { return d.BltHalf(0, 0, &s, 0, 0, 1, 1, KEY); };
	const auto alphaRGB = [](uint32_t r, uint32_t g, uint32_t b) {
		return BltCall([=](CImage32& d, const CImage32& s) { return d.BltAlphaRGB(0, 0, &s, r, g, b, 0, 0, 1, 1, KEY); });
	};
	// Each row holds the source pixel, the pixel already in the destination and the expected
	// result. Half halves both pixels before adding, so red 0xFF and 0x01 give 0x7F + 0, not 0x80.
	// An alpha of 255 is not quite opaque: 255 * 255 / 256 rounds down to 0xFE. The threshold is
	// held against the weighted grey, 0x4D for 0x804020.
	ExpectPixelRules({
		{"negate", negate, 0x102030, 0, 0xEFDFCF},
		{"negate copies the key colour", negate, KEY, 0, KEY},
		{"grey is the plain mean", grey, 0x0A1400, 0, 0x0A0A0A},
		{"grey rounds down", grey, 0x000002, 0, 0x000000},
		{"grey copies the key colour", grey, KEY, 0x123456, KEY},
		{"weighted grey", weighted, 0x804020, 0, 0x4D4D4D},
		{"weighted grey of white", weighted, 0xFFFFFF, 0, 0xFFFFFF},
		{"threshold above", threshold(0x4C), 0x804020, 0, 0xFFFFFFFF},
		{"threshold equal is below", threshold(0x4D), 0x804020, 0x123456, 0},
		{"threshold uses the low byte", threshold(0x14C), 0x804020, 0, 0xFFFFFFFF},
		{"threshold copies the key colour", threshold(0), KEY, 0, KEY},
		{"half", half, 0xFF0080, 0x0102FE, 0x7F01BF},
		{"half skips the key colour", half, KEY, 0x123456, 0x123456},
		{"alpha per channel", alphaRGB(255, 128, 0), 0xFFFFFF, 0x000000, 0xFE7F00},
		{"alpha per channel, low bytes", alphaRGB(0x100, 0x1FF, 0x180), 0xFFFFFF, 0x000000, 0x00FE7F},
		{"alpha per channel skips the key colour", alphaRGB(255, 255, 255), KEY, 0x123456, 0x123456},
	});
}

// An 8x6 numbered source drawn from its rectangle (1, 1)-(7, 5) at (2, 1) of a
// 12x8 destination; pixels outside the drawn area must keep BACK.
class ResampleTest : public ImageTest {
protected:
	// Right and bottom edges are passed as L + W and T + H, one past the last pixel. The source
	// keeps a ring one pixel wide around the rectangle, so a blit that strays picks up a number no
	// expected pixel has.
	static constexpr int32_t X = 2, Y = 1, L = 1, T = 1, W = 6, H = 4;

	void SetUp() override
	{
		ImageTest::SetUp();
		ASSERT_EQ(dst.Create(12, 8), 1);
		ASSERT_EQ(src.Create(8, 6), 1);
		Number(src, 0x100000);
		Fill(dst, BACK);
	}
	uint32_t Src(int32_t j, int32_t i) { return At(src, L + j, T + i); }
	uint32_t Dst(int32_t j, int32_t i) { return At(dst, X + j, Y + i); }
	// fExpected (column, row) of the drawn area, both from its top-left.
	void ExpectArea(const std::function<uint32_t(int32_t, int32_t)>& fExpected, const char* pWhat)
	{
		// The expectation is called once for each drawn pixel, row by row from the top-left. The
		// scatter test depends on that order, because its expectation draws random numbers.
		for (int32_t y = 0; y < (int32_t)dst.GetHeight(); ++y)
			for (int32_t x = 0; x < dst.GetWidth(); ++x) {
				const int32_t j = x - X, i = y - Y;
				const bool bInside = j >= 0 && j < W && i >= 0 && i < H;
				ASSERT_EQ(At(dst, x, y), bInside ? fExpected(j, i) : BACK) << pWhat << ": " << j << "," << i;
			}
	}
	CImage32 dst, src;
};

TEST_F(ResampleTest, ScrollWrapsInsideTheRectangle)
{
	struct {
		int32_t dx, dy;
	} cases[] = {{1, 0}, {0, 1}, {-1, -5}, {W, -H}, {13, 7}};
	for (auto c : cases) {
		Fill(dst, BACK);
		EXPECT_EQ(dst.BltScroll(X, Y, &src, L, T, L + W, T + H, c.dx, c.dy, KEY), 1);
		// The remainder keeps the sign of the dividend, so W is added before a second remainder:
		// column 0 with dx -1 gives -1, then 5.
		ExpectArea([&](int32_t j, int32_t i) { return Src(((j + c.dx) % W + W) % W, ((i + c.dy) % H + H) % H); },
			"scroll");
	}
}

TEST_F(ResampleTest, MosaicBlocksTakeTheirTopLeftAndAreCutAtTheEdges)
{
	// The block is 4 wide and 3 high, as the upper bit of 0x10003 does not count. Columns 4 and 5
	// form a narrower block that repeats column 4.
	EXPECT_EQ(dst.BltMosaic(X, Y, &src, L, T, L + W, T + H, 4, 0x10003, KEY), 1);
	ExpectArea([&](int32_t j, int32_t i) { return Src(j / 4 * 4, i / 3 * 3); }, "mosaic");
}

TEST_F(ResampleTest, MosaicWithoutABlockCopiesEverythingAndReportsZero)
{
	At(src, L, T) = KEY;
	EXPECT_EQ(dst.BltMosaic(X, Y, &src, L, T, L + W, T + H, 0, 3, KEY), 0);
	ExpectArea([&](int32_t j, int32_t i) { return Src(j, i); }, "mosaic 0");
}

TEST_F(ResampleTest, WavesShiftRowsAndColumnsBySine)
{
	// A quarter turn per row: shifts 2, 0, -2, 0 with amplitude 2.5.
	EXPECT_EQ(dst.BltWaveH(X, Y, &src, L, T, L + W, T + H, 2.5f, 1.0f, 1.0f, KEY), 1);
	// Shifts are cut towards zero, so 2.5 and -2.5 become 2 and -2. The last argument sets the
	// starting phase: row 0 already stands at the crest.
	const int32_t rowShift[H] = {2, 0, -2, 0};
	ExpectArea([&](int32_t j, int32_t i) { return Src(((j + rowShift[i]) % W + W) % W, i); }, "wave h");
	Fill(dst, BACK);
	// Six columns: one turn over the width, sin 0, 60, 120, 180, 240 and 300 degrees.
	EXPECT_EQ(dst.BltWaveV(X, Y, &src, L, T, L + W, T + H, 2.5f, 1.0f, 0.0f, KEY), 1);
	const int32_t colShift[W] = {0, 2, 2, 0, -2, -2};
	ExpectArea([&](int32_t j, int32_t i) { return Src(j, ((i + colShift[j]) % H + H) % H); }, "wave v");
	Fill(dst, BACK);
	EXPECT_EQ(dst.BltWaveH(X, Y, &src, L, T, L + W, T + H, 0.0f, 3.0f, 0.5f, KEY), 1);
	ExpectArea([&](int32_t j, int32_t i) { return Src(j, i); }, "flat wave");
}

TEST_F(ResampleTest, MotionBlurWeighsTapsInsideTheRectangle)
{
	Fill(src, 0);
	for (int32_t j = 0; j < W; ++j)
		for (int32_t i = 0; i < H; ++i) At(src, L + j, T + i) = (uint32_t)(30 * j) * 0x010101;
	At(src, 0, T) = 0xFFFFFF;  // outside the rectangle: never a tap
	At(src, L + W, T) = 0xFFFFFF;
	const auto grey = [](uint32_t v) { return v * 0x010101; };
	// The sign of the amount picks the side, its size the number of taps, and step their spacing;
	// taps past the edge repeat the edge column. Amount 2 gives column 3 the grey (2 * 120 + 150)
	// / 3 = 130.
	struct {
		int32_t amount;
		uint32_t step;
		int32_t expected[W];  // grey per column
	} cases[] = {
		{1, 4, {120, 150, 150, 150, 150, 150}},  // the pixel 4 to the right
		{2, 1, {40, 70, 100, 130, 150, 150}},  // (2 * next + after next) / 3
		{-1, 2, {0, 0, 0, 30, 60, 90}},
		{0x1FE, 1, {0, 0, 20, 50, 80, 110}},  // the low byte as a signed value: -2
	};
	for (auto c : cases) {
		Fill(dst, BACK);
		EXPECT_EQ(dst.BltMotionBlur(X, Y, &src, L, T, L + W, T + H, c.amount, c.step, KEY), 1);
		ExpectArea([&](int32_t j, int32_t) { return grey((uint32_t)c.expected[j]); }, "blur");
	}
}

TEST_F(ResampleTest, MotionBlurOfNothingCopies)
{
	At(src, L, T) = KEY;
	// Only the low byte of the amount counts, so 0x100 means no taps: the pixels are copied, the
	// key colour too.
	EXPECT_EQ(dst.BltMotionBlur(X, Y, &src, L, T, L + W, T + H, 0x100, 4, KEY), 1);
	ExpectArea([&](int32_t j, int32_t i) { return Src(j, i); }, "blur 0");
}

TEST_F(ResampleTest, RotoZoomTurnsAndScalesAboutTheDestinationPoint)
{
	EXPECT_EQ(dst.BltRotoZoom(X, Y, &src, L, T, L + W, T + H, L, T, 0.0f, 1.0f, KEY), 1);
	ExpectArea([&](int32_t j, int32_t i) { return Src(j, i); }, "identity");
	// No refill is needed here, since each call rewrites the whole area. Source point (L + 1, T)
	// lands on the destination point, so columns 0 to 5 show 1, 1, 2, 2, 3, 3.
	EXPECT_EQ(dst.BltRotoZoom(X, Y, &src, L, T, L + W, T + H, L + 1, T, 0.0f, 2.0f, KEY), 1);
	ExpectArea([&](int32_t j, int32_t i) { return Src(1 + j / 2, i / 2); }, "zoom 2");
	EXPECT_EQ(dst.BltRotoZoom(X, Y, &src, L, T, L + W, T + H, L, T, 1.5707964f, 1.0f, KEY), 1);
	// Samples that leave the rectangle wrap round: row 1 shows source column 5, and column 4
	// starts again at source row 0.
	ExpectArea([&](int32_t j, int32_t i) { return Src((W - i) % W, j % H); }, "quarter turn");
}

TEST_F(ImageTest, RotoZoomKeepsThePictureWhenTheEdgeCutsIt)
{
	CImage32 dst, src;
	ASSERT_EQ(dst.Create(8, 8), 1);
	ASSERT_EQ(src.Create(8, 8), 1);
	Number(src, 0x10000);
	// Cutting off three columns and two rows has to move the sampling start as well: destination
	// (0, 0) shows source (3, 2).
	EXPECT_EQ(dst.BltRotoZoom(-3, -2, &src, 0, 0, 8, 8, 0, 0, 0.0f, 1.0f, KEY), 1);
	for (int y = 0; y < 6; ++y)
		for (int x = 0; x < 5; ++x) ASSERT_EQ(At(dst, x, y), At(src, x + 3, y + 2)) << x << "," << y;
}

TEST_F(ResampleTest, DisplaceMovesBySlopesOfTheMapWithinTheRectangle)
{
	CImage8 map;
	ASSERT_EQ(map.Create(3, 2), 1);  // smaller than the rectangle: its edge repeats
	const uint8_t values[2][3] = {{5, 4, 4}, {5, 6, 4}};
	for (int y = 0; y < 2; ++y)
		for (int x = 0; x < 3; ++x) map.GetLine((uint32_t)y)[x] = values[y][x];
	const auto mapAt = [&](int32_t x, int32_t y) { return (int32_t)values[std::min(y, 1)][std::min(x, 2)]; };
	struct {
		int32_t shift;
	} cases[] = {{0}, {1}, {-1}};
	for (auto c : cases) {
		Fill(dst, BACK);
		EXPECT_EQ(dst.BltDisplace(X, Y, &src, L, T, L + W, T + H, &map, 0, 0, c.shift, KEY), 1);
		const auto scale = [&](int32_t v) { return c.shift >= 0 ? v * (1 << c.shift) : v >> -c.shift; };
		ExpectArea(
			[&](int32_t j, int32_t i) {
				// The slopes need a right and a lower neighbour, so the last column and row are
				// not drawn.
				if (j == W - 1 || i == H - 1) return BACK;
				const int32_t m = mapAt(j, i);
				// At (1, 1) the map falls from 6 to 4, a slope of 2: shift 1 doubles it and the
				// pixel comes from column 5. Targets past an edge are held there.
				const int32_t sx = std::clamp(j + scale(m - mapAt(j + 1, i)), 0, W - 1);
				const int32_t sy = std::clamp(i + scale(m - mapAt(j, i + 1)), 0, H - 1);
				return Src(sx, sy);
			},
			"displace");
	}
	EXPECT_EQ(dst.BltDisplace(X, Y, &src, L, T, L + W, T + H, nullptr, 0, 0, 0, KEY), 0);
}

TEST_F(ResampleTest, ScatterPicksNeighboursInsideTheRectangle)
{
	At(src, L + 2, T + 1) = KEY;
	// Resetting before the blit and again before the check replays the same random sequence.
	ResetRandom();
	EXPECT_EQ(dst.BltScatter(X, Y, &src, L, T, L + W, T + H, 0x102, KEY), 1);
	ResetRandom();
	ExpectArea(
		[&](int32_t j, int32_t i) {
			// A key pixel is copied without drawing random numbers; drawing here would put the
			// rest of the sequence out of step.
			if (Src(j, i) == KEY) return KEY;
			const int32_t sx = std::clamp(j + GetRandom() % 5 - 2, 0, W - 1);
			const int32_t sy = std::clamp(i + GetRandom() % 5 - 2, 0, H - 1);
			return Src(sx, sy);
		},
		"scatter");
}

TEST_F(ResampleTest, ResamplingBlitsStayInsideBothImages)
{
	// Positions, rectangles and settings run past the images, down to a zoom of 0. Only the result
	// is compared, so a stray access would show as a crash or in a memory checker.
	const BltCall calls[] = {
		[](CImage32& d, const CImage32& s) { return d.BltScroll(-3, 5, &s, -2, 3, 9, 9, -7, 11, KEY); },
		[](CImage32& d, const CImage32& s) { return d.BltMosaic(10, -2, &s, 4, -1, 12, 8, 3, 3, KEY); },
		[](CImage32& d, const CImage32& s) { return d.BltWaveH(-5, -1, &s, 0, 0, 20, 20, 1e9f, 7.0f, 0.3f, KEY); },
		[](CImage32& d, const CImage32& s) { return d.BltWaveV(9, 4, &s, 0, 0, 20, 20, -1e9f, 3.0f, 0.0f, KEY); },
		[](CImage32& d, const CImage32& s) { return d.BltMotionBlur(-4, 3, &s, 2, 0, 30, 6, -128, 255, KEY); },
		[](CImage32& d, const CImage32& s) { return d.BltRotoZoom(6, 2, &s, 0, 0, 8, 6, 1000, -77, 0.7f, 0.0f, KEY); },
		[](CImage32& d, const CImage32& s) { return d.BltRotoZoom(6, 2, &s, 0, 0, 8, 6, 3, 4, 2.1f, 0.01f, KEY); },
		[](CImage32& d, const CImage32& s) { return d.BltScatter(8, 5, &s, 0, 0, 8, 6, 255, KEY); },
	};
	for (const BltCall& c : calls) EXPECT_EQ(c(dst, src), 1);
}

TEST_F(ResampleTest, NoiseAddsOneAmountToEveryChannel)
{
	Fill(src, 0xF0E0D0);
	At(src, L, T) = NO_KEY;
	srand(5);
	EXPECT_EQ(dst.BltNoise(X, Y, &src, L, T, L + W, T + H, 0x120, NO_KEY), 1);
	EXPECT_EQ(Dst(0, 0), NO_KEY);
	for (int32_t i = 0; i < H; ++i)
		for (int32_t j = i == 0 ? 1 : 0; j < W; ++j) {
			// Blue gains at most 0x20, the low byte of 0x120, so it never saturates and reveals
			// the amount added. With 0x20, red and green both stop at 0xFF. A blue below 0xD0
			// would wrap k to a huge value and fail the limit.
			const uint32_t d = Dst(j, i), k = (d & 0xFF) - 0xD0;
			ASSERT_LE(k, 0x20u);
			ASSERT_EQ(d, std::min(0xF0 + k, 0xFFu) << 16 | std::min(0xE0 + k, 0xFFu) << 8 | (0xD0 + k));
		}
	Fill(dst, BACK);
	EXPECT_EQ(dst.BltNoise(X, Y, &src, L, T, L + W, T + H, 0x100, NO_KEY), 1);
	ExpectArea([&](int32_t j, int32_t i) { return Src(j, i); }, "no noise");
}

TEST_F(ImageTest, NoiseRectIsCutToTheImage)
{
	CImage32 img;
	ASSERT_EQ(img.Create(6, 5), 1);
	Fill(img, BACK);
	// The right and bottom edges are exclusive and cut to the image, which leaves columns 0 to 3
	// and rows 2 to 4.
	img.FillNoiseRect(-3, 2, 4, 99, 0x107);
	for (int y = 0; y < 5; ++y)
		for (int x = 0; x < 6; ++x) {
			const uint32_t p = At(img, x, y);
			if (x < 4 && y >= 2) {
				EXPECT_LE(p & 0xFF, 7u);
				EXPECT_EQ(p, (p & 0xFF) * 0x010101);
			} else {
				EXPECT_EQ(p, BACK);
			}
		}
	img.FillNoiseRect(0, 0, 6, 5, 0);
	for (uint32_t p : Pixels(img)) EXPECT_EQ(p, 0u);
}

}  // namespace
