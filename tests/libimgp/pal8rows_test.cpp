#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "libimgp/clip.h"
#include "libimgp/image.h"
#include "libimgp/pal8rows.h"
#include "tests/fixtures/imagetest.h"
#include "tests/fixtures/simdlevels.h"

namespace {

// A 40x20 destination of varied pixels, a 48x24 source of every index, and
// a palette with top bytes, the key at several indices and a word that
// differs from the key only in its top byte.
class Pal8RowsTest : public ImageTest {
protected:
	void SetUp() override
	{
		ImageTest::SetUp();
		ASSERT_EQ(dst.Create(40, 20), 1);
		ASSERT_EQ(src.Create(48, 24), 1);
		uint32_t n = 12345;
		const auto fNext = [&n] { return n = n * 1103515245u + 12345u; };
		for (uint32_t y = 0; y < src.GetHeight(); ++y)
			for (int x = 0; x < src.GetWidth(); ++x) src.GetLine(y)[x] = (uint8_t)(fNext() >> 16);
		for (uint32_t& c : palette) c = fNext();
		for (int i : {0, 31, 32, 127, 128, 200, 255}) palette[i] = KEY;
		palette[64] = KEY | 0x01000000;
		back.resize(dst.GetPixelNum());
		for (uint32_t& c : back) c = fNext();
	}
	// The destination after the rows of the level over the w x h part of the
	// source at (srcX, srcY) drawn at (x, y), all inside both images.
	std::vector<uint32_t> Draw(SimdLevel nLevel, Pal8Rule nRule, int32_t x, int32_t y, int32_t srcX, int32_t srcY,
		int32_t w, int32_t h)
	{
		std::copy(back.begin(), back.end(), (uint32_t*)dst.GetBits());
		CClip c{};
		c.nOutDstX = x;
		c.nOutDstY = y;
		c.nOutSrcX = srcX;
		c.nOutSrcY = srcY;
		c.nOutW = w;
		c.nOutH = h;
		BlendPal8Rows(nLevel, nRule, &dst, c, &src, palette);
		return Pixels(dst);
	}
	CImage32 dst;
	CImage8 src;
	uint32_t palette[256];
	std::vector<uint32_t> back;
};

TEST_F(Pal8RowsTest, EveryLevelGivesThePlainLoopsPixels)
{
	struct Area {
		int32_t x, y, srcX, srcY, w, h;
	};
	const Area areas[] = {
		{0, 0, 0, 0, 1, 1}, {3, 2, 5, 1, 7, 3}, {1, 1, 0, 0, 8, 2}, {2, 0, 3, 3, 15, 4}, {0, 3, 1, 0, 16, 16},
		{5, 1, 2, 7, 17, 5}, {4, 4, 9, 2, 31, 9}, {0, 0, 0, 0, 40, 20}, {0, 0, 5, 3, 33, 11}, {24, 4, 32, 8, 16, 16},
	};
	if (FasterSimdLevels().empty()) GTEST_SKIP() << ONLY_PLAIN_LOOPS;
	for (SimdLevel nLevel : FasterSimdLevels()) {
		for (Pal8Rule nRule : {PAL8_COPY, PAL8_KEY, PAL8_HALF, PAL8_ADD})
			for (const Area& a : areas) {
				const std::vector<uint32_t> expected = Draw(SIMD_PLAIN, nRule, a.x, a.y, a.srcX, a.srcY, a.w, a.h);
				ASSERT_EQ(Draw(nLevel, nRule, a.x, a.y, a.srcX, a.srcY, a.w, a.h), expected)
					<< "level " << nLevel << " rule " << nRule << " at " << a.x << "," << a.y << " " << a.w << "x" << a.h;
				ASSERT_NE(expected, back) << "drawn";
			}
	}
}

// The same palette words changed between two blits, at the same address:
// every level draws the second with the new colours.
TEST_F(Pal8RowsTest, APaletteChangedInPlaceGivesItsNewColours)
{
	if (FasterSimdLevels().empty()) GTEST_SKIP() << ONLY_PLAIN_LOOPS;
	for (SimdLevel nLevel : FasterSimdLevels()) {
		const uint32_t saved[3] = {palette[1], palette[130], palette[254]};
		Draw(nLevel, PAL8_COPY, 0, 0, 0, 0, 40, 20);
		palette[1] ^= 0x00102030;
		palette[130] = KEY;
		palette[254] ^= 0x01000000;
		const std::vector<uint32_t> expected = Draw(SIMD_PLAIN, PAL8_KEY, 0, 0, 0, 0, 40, 20);
		EXPECT_EQ(Draw(nLevel, PAL8_KEY, 0, 0, 0, 0, 40, 20), expected) << "level " << nLevel;
		palette[1] = saved[0];
		palette[130] = saved[1];
		palette[254] = saved[2];
		EXPECT_EQ(Draw(nLevel, PAL8_KEY, 0, 0, 0, 0, 40, 20), Draw(SIMD_PLAIN, PAL8_KEY, 0, 0, 0, 0, 40, 20))
			<< "level " << nLevel << " back";
	}
}

// Only the pixels of the one index take the colour, at every level.
TEST_F(Pal8RowsTest, EveryLevelRecoloursAnIndexAsThePlainLoop)
{
	struct Area {
		int32_t x, y, srcX, srcY, w, h;
	};
	const Area areas[] = {{0, 0, 0, 0, 1, 1}, {3, 2, 5, 1, 7, 3}, {0, 3, 1, 0, 16, 16}, {5, 1, 2, 7, 17, 5},
		{0, 0, 0, 0, 40, 20}, {24, 4, 32, 8, 16, 16}};
	const auto fRecolour = [&](SimdLevel nLevel, const Area& a, uint8_t nIndex) {
		std::copy(back.begin(), back.end(), (uint32_t*)dst.GetBits());
		CClip c{};
		c.nOutDstX = a.x;
		c.nOutDstY = a.y;
		c.nOutSrcX = a.srcX;
		c.nOutSrcY = a.srcY;
		c.nOutW = a.w;
		c.nOutH = a.h;
		RecolourPal8Rows(nLevel, &dst, c, &src, nIndex, 0x01ABCDEF);
		return Pixels(dst);
	};
	const uint8_t nShown = src.GetLine(3)[5];
	const std::vector<uint32_t> plain = fRecolour(SIMD_PLAIN, areas[4], nShown);
	for (uint32_t y = 0; y < 20; ++y)
		for (uint32_t x = 0; x < 40; ++x)
			ASSERT_EQ(plain[y * 40 + x], src.GetLine(y)[x] == nShown ? 0x01ABCDEFu : back[y * 40 + x]) << x << "," << y;
	if (FasterSimdLevels().empty()) GTEST_SKIP() << ONLY_PLAIN_LOOPS;
	for (SimdLevel nLevel : FasterSimdLevels())
		for (const Area& a : areas)
			for (int i : {0, 77, 255}) {
				const uint8_t nIndex = (uint8_t)(i == 77 ? src.GetLine((uint32_t)a.srcY)[a.srcX] : i);
				ASSERT_EQ(fRecolour(nLevel, a, nIndex), fRecolour(SIMD_PLAIN, a, nIndex))
					<< "level " << nLevel << " index " << i << " at " << a.x << "," << a.y << " " << a.w << "x" << a.h;
			}
}

}  // namespace
