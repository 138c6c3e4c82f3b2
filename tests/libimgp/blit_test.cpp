/*
 * Checks the 32-bit blits in two ways. A table of single pixels, run through ExpectPixelRules,
 * fixes the exact colour each blend gives. Whole pictures then test clipping, keying and
 * mirroring, mostly against a model that works out each destination pixel on its own, so it shares
 * no clip arithmetic with the blits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "libimgp/image.h"
#include "tests/fixtures/imagetest.h"

namespace {


TEST_F(ImageTest, EachBlitGivesItsExactColour)
{
	const BltCall key = [](CImage32& d, const CImage32& s) { return d.BltKey(0, 0, &s, 0, 0, 1, 1, KEY); };
	// The colour's top byte is the tint's weight. The capture is by value because the returned
	// call outlives this parameter.
	const auto tint = [](uint32_t color) {
		return BltCall([color](CImage32& d, const CImage32& s) { return d.BltTint(0, 0, &s, 0, 0, 1, 1, color, KEY); });
	};
	const auto tintAlpha = [](uint32_t color, uint32_t alpha) {
		return BltCall([=](CImage32& d, const CImage32& s) {
			return d.BltTintAlpha(0, 0, &s, 0, 0, 1, 1, color, alpha, KEY);
		});
	};
	// Alpha stands before the source rectangle here but after it in BltTintAlpha; all are plain
	// numbers, so a swap would still compile.
	const auto alpha = [](uint32_t a) {
		return BltCall([a](CImage32& d, const CImage32& s) { return d.BltAlpha(0, 0, &s, a, 0, 0, 1, 1, KEY); });
	};
	const BltCall add = [](CImage32& d, const CImage32& s) { return d.BltAdd(0, 0, &s, 0, 0, 1, 1, KEY); };
	const BltCall sub = [](CImage32& d, const CImage32& s) { return d.BltSub(0, 0, &s, 0, 0, 1, 1, KEY); };
	// Sepia's key works differently: a keyed pixel is copied unconverted, where the other blits
	// leave the destination alone. KEY over 0x123456 therefore gives KEY.
	const auto sepia = [](uint32_t k) {
		return BltCall([k](CImage32& d, const CImage32& s) { return d.BltSepia(0, 0, &s, 0, 0, 1, 1, k); });
	};
	// The tint rows agree with a weight of a + (a >> 7) out of 256 and each product rounded down:
	// 0x80 becomes 129, so red 0x20 toward 0xFF is (32 * 127 >> 8) + (255 * 129 >> 8) = 15 + 128 =
	// 0x8F. The alpha rows agree with the plain weight, so 255 gives 255 * 255 >> 8 = 0xFE and
	// never quite the source.
	ExpectPixelRules({
		{"key copies", key, 0x123456, 0x999999, 0x123456},
		{"key skips the key colour", key, KEY, 0x999999, 0x999999},
		{"key compares the top byte", key, 0x0100FF00, 0x999999, 0x0100FF00},
		{"key copies the top byte", key, 0xAB123456, 0, 0xAB123456},
		{"tint weight 0 keeps the source", tint(0x00FF0000), 0x123456, 0x999999, 0x123456},
		{"tint weight 0 clears the top byte", tint(0x00FF0000), 0xAB123456, 0, 0x123456},
		{"tint weight 255 to black", tint(0xFF000000), 0x123456, 0x999999, 0x000000},
		{"tint half toward red", tint(0x80FF0000), 0x204060, 0, 0x8F1F2F},
		{"tint quarter", tint(0x40102030), 0xFFFFFF, 0, 0xC3C7CB},
		{"tint half of white to black rounds down", tint(0x80000000), 0xFFFFFF, 0, 0x7E7E7E},
		{"tint skips the key colour", tint(0xFF000000), KEY, 0x999999, 0x999999},
		{"tint-alpha", tintAlpha(0x80FF0000, 0x40), 0x204060, 0x808080, 0x83676B},
		{"tint-alpha uses the low byte", tintAlpha(0x80FF0000, 0x140), 0x204060, 0x808080, 0x83676B},
		{"tint-alpha 255 gives the tint", tintAlpha(0x00FFFFFF, 255), 0x123456, 0, 0x123456},
		{"tint-alpha half of black over white", tintAlpha(0, 0x80), 0x000000, 0xFFFFFF, 0x7E7E7E},
		{"tint-alpha skips the key colour", tintAlpha(0xFF000000, 255), KEY, 0x999999, 0x999999},
		{"alpha 0 keeps the destination", alpha(0), 0xFFFFFF, 0x123456, 0x123456},
		{"alpha 128 white over black", alpha(128), 0xFFFFFF, 0, 0x7F7F7F},
		{"alpha 255 leaves 1/256", alpha(255), 0xFFFFFF, 0, 0xFEFEFE},
		{"alpha 128 black over white", alpha(128), 0, 0xFFFFFF, 0x7F7F7F},
		{"alpha uses the low byte", alpha(0x180), 0xFFFFFF, 0, 0x7F7F7F},
		{"alpha skips the key colour", alpha(255), KEY, 0x123456, 0x123456},
		{"add saturates per channel", add, 0xC08040, 0x808080, 0xFFFFC0},
		{"add carries into no channel", add, 0x0101FF, 0xFFFF01, 0xFFFFFF},
		{"add skips the key colour", add, KEY, 0x101010, 0x101010},
		{"sub floors at zero", sub, 0xC04020, 0x808080, 0x004060},
		{"sub borrows from no channel", sub, 0x000001, 0x010000, 0x010000},
		{"sub skips the key colour", sub, KEY, 0x808080, 0x808080},
		{"sepia of white", sepia(NO_KEY), 0xFFFFFF, 0, 0xFFFEA4},
		{"sepia of black", sepia(NO_KEY), 0x000000, 0x123456, 0x230000},
		{"sepia of brown", sepia(NO_KEY), 0x804020, 0, 0x734E00},
		{"sepia of grey", sepia(NO_KEY), 0x7F7F7F, 0, 0xA27E24},
		{"sepia copies a keyed pixel", sepia(NO_KEY), NO_KEY, 0, NO_KEY},
		{"sepia copies the key colour", sepia(KEY), KEY, 0x123456, KEY},
		{"sepia converts green without a key", sepia(NO_KEY), KEY, 0, 0xB9953B},
	});
}

// A numbered sprite against a pixel-by-pixel model of the expected picture.
class RegionBlitTest : public ImageTest {
protected:
	static constexpr uint32_t BACK = 0x77;

	void SetUp() override
	{
		ImageTest::SetUp();
		ASSERT_EQ(dst.Create(12, 10), 1);
		ASSERT_EQ(src.Create(8, 8), 1);
		Number(src, 0x100000);
		// A hole in the first row of the rectangle that starts at (1, 1), where BACK must show
		// through.
		At(src, 2, 1) = KEY;
	}
	// Destination pixel (x0 + n, y0 + m) shows source (left + fx(n), top + fy(m))
	// for each n, m of the rectangle that lands inside both images.
	void ExpectPicture(int32_t x0, int32_t y0, int32_t left, int32_t top, int32_t w, int32_t h,
		const std::function<int32_t(int32_t)>& fx, const std::function<int32_t(int32_t)>& fy, const char* pWhat)
	{
		for (int32_t y = 0; y < (int32_t)dst.GetHeight(); ++y)
			for (int32_t x = 0; x < dst.GetWidth(); ++x) {
				uint32_t expected = BACK;
				const int32_t n = x - x0, m = y - y0;
				if (n >= 0 && n < w && m >= 0 && m < h) {
					const int32_t sx = left + fx(n), sy = top + fy(m);
					if (sx >= 0 && sx < src.GetWidth() && sy >= 0 && sy < (int32_t)src.GetHeight()
						&& At(src, sx, sy) != KEY)
						expected = At(src, sx, sy);
				}
				// A failed ASSERT leaves only this helper, so the calling loops go on to the next
				// position.
				ASSERT_EQ(At(dst, x, y), expected) << pWhat << " at " << x0 << "," << y0 << ": pixel " << x << "," << y;
			}
	}
	CImage32 dst, src;
};

TEST_F(RegionBlitTest, KeyBlitClipsAtEveryEdge)
{
	const auto same = [](int32_t n) { return n; };
	for (int32_t y = -9; y <= 11; ++y)
		for (int32_t x = -9; x <= 13; ++x) {
			Fill(dst, BACK);
			const int result = dst.BltKey(x, y, &src, 1, 1, 7, 6, KEY);
			// The result is 0 only at or past the right or bottom edge. At x = -9 the six columns
			// end before column 0 and nothing is drawn, yet the result is still 1.
			EXPECT_EQ(result, x < 12 && y < 10 ? 1 : 0) << x << "," << y;
			ExpectPicture(x, y, 1, 1, 6, 5, same, same, "key");
		}
}

TEST_F(RegionBlitTest, KeyBlitCutsARectangleAtTheSourceEdge)
{
	Fill(dst, BACK);
	// The rectangle is given by its right and bottom edges, not its size: cut at 8, it leaves 8 -
	// 5 = 3 columns and 8 - 6 = 2 rows.
	EXPECT_EQ(dst.BltKey(2, 3, &src, 5, 6, 20, 20, KEY), 1);
	const auto same = [](int32_t n) { return n; };
	ExpectPicture(2, 3, 5, 6, 3, 2, same, same, "cut");
}

TEST_F(RegionBlitTest, FlipMirrorsTheWholeRectangleThenClips)
{
	struct {
		const char* name;
		int bX, bY;
	} modes[] = {{"x", 1, 0}, {"y", 0, 1}, {"both", 1, 1}, {"flags are non-zero values", 2, -1}};
	for (auto mode : modes) {
		const int32_t w = 6, h = 5;
		// Mirrors over the full width, whatever is clipped: at x = -2, destination column 0 is n =
		// 2 and shows source column 1 + (6 - 1 - 2) = 4.
		const auto fx = [&](int32_t n) { return mode.bX ? w - 1 - n : n; };
		const auto fy = [&](int32_t m) { return mode.bY ? h - 1 - m : m; };
		for (int32_t y = -6; y <= 11; ++y)
			for (int32_t x = -7; x <= 13; ++x) {
				Fill(dst, BACK);
				const int result = dst.BltFlip(x, y, &src, 1, 2, 1 + w, 2 + h, mode.bX, mode.bY, KEY);
				EXPECT_EQ(result, x < 12 && y < 10 ? 1 : 0) << mode.name << " " << x << "," << y;
				ExpectPicture(x, y, 1, 2, w, h, fx, fy, mode.name);
			}
	}
}

TEST_F(ImageTest, FlippedSpriteEnteringTheLeftEdgeShowsItsInnerColumns)
{
	CImage32 dst, src;
	ASSERT_EQ(dst.Create(160, 120), 1);
	ASSERT_EQ(src.Create(16, 16), 1);
	Number(src, 0x10000);
	// Column 0 is the sprite's fifth, so it shows source 15 - 4 = 11. Cutting before mirroring
	// would show column 15 there.
	EXPECT_EQ(dst.BltFlip(-4, 0, &src, 0, 0, 16, 16, 1, 0, KEY), 1);
	for (int x = 0; x < 12; ++x) EXPECT_EQ(At(dst, x, 0), At(src, 11 - x, 0)) << x;
	EXPECT_EQ(At(dst, 12, 0), 0u);
}

TEST_F(ImageTest, FlipWithoutMirroringCopiesEveryPixel)
{
	CImage32 dst, src;
	ASSERT_EQ(dst.Create(2, 1), 1);
	ASSERT_EQ(src.Create(2, 1), 1);
	At(src, 0, 0) = KEY;
	At(src, 1, 0) = 0x123456;
	EXPECT_EQ(dst.BltFlip(0, 0, &src, 0, 0, 2, 1, 0, 0, KEY), 1);
	// With both flags 0 the key is not honoured: the key colour itself is written, so this call
	// cannot stand in for BltKey.
	EXPECT_EQ(At(dst, 0, 0), KEY);
	EXPECT_EQ(At(dst, 1, 0), 0x123456u);
}

TEST_F(ImageTest, BlitsReturnZeroOnlyWhenTheClipRefuses)
{
	CImage32 dst, src;
	ASSERT_EQ(dst.Create(8, 8), 1);
	ASSERT_EQ(src.Create(4, 4), 1);
	Fill(src, 0x123456);
	EXPECT_EQ(dst.BltAdd(8, 0, &src, 0, 0, 4, 4, KEY), 0);
	EXPECT_EQ(dst.BltSub(0, 8, &src, 0, 0, 4, 4, KEY), 0);
	// Wholly off the left edge, and below an empty rectangle: both draw nothing but still return
	// 1.
	EXPECT_EQ(dst.BltTint(-4, 0, &src, 0, 0, 4, 4, 0, KEY), 1);
	EXPECT_EQ(dst.BltAlpha(0, 0, &src, 255, 0, 0, 0, 0, KEY), 1);
	for (uint32_t p : Pixels(dst)) EXPECT_EQ(p, 0u);
}

}  // namespace
