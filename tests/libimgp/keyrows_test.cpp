#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "libimgp/image.h"
#include "libimgp/keyrows.h"
#include "tests/fixtures/simdlevels.h"

namespace {

constexpr uint32_t ROW_KEY = 0x00FF00FF;

// A 48x24 block of words, the key in every third and in runs, and a word
// that differs from the key only in its top byte.
std::vector<uint32_t> Block(uint32_t nSeed)
{
	std::vector<uint32_t> v(48 * 24);
	uint32_t n = nSeed;
	for (uint32_t& c : v) c = n = n * 1103515245u + 12345u;
	for (size_t i = 0; i < v.size(); i += 3) v[i] = ROW_KEY;
	for (size_t i = 100; i < 140; ++i) v[i] = ROW_KEY;
	v[7] = ROW_KEY | 0x01000000;
	return v;
}

// The destination block after the rows of the level: w x h from (sx, sy)
// of the source block to (dx, dy) of the destination block, both of pitch
// 48; with bSame the source is the destination block itself.
std::vector<uint32_t> Copy(SimdLevel nLevel, bool bSame, int32_t dx, int32_t dy, int32_t sx, int32_t sy, int32_t w,
	int32_t h)
{
	std::vector<uint32_t> dst = Block(7), src = Block(99);
	const uint32_t* pSrc = bSame ? dst.data() : src.data();
	CopyUnkeyedRows(nLevel, {dst.data() + dy * 48 + dx, 48, pSrc + sy * 48 + sx, 48, w, h}, ROW_KEY);
	return dst;
}

struct RowArea {
	int32_t dx, dy, sx, sy, w, h;
};
const RowArea ROW_AREAS[] = {
	{0, 0, 0, 0, 1, 1}, {3, 2, 5, 1, 7, 3}, {1, 1, 0, 0, 8, 2}, {2, 0, 3, 3, 15, 4}, {0, 3, 1, 0, 16, 16},
	{5, 1, 2, 7, 17, 5}, {4, 4, 9, 2, 31, 9}, {0, 0, 0, 0, 48, 24}, {0, 0, 5, 3, 33, 11}, {0, 0, 0, 0, 0, 5},
	{1, 2, 0, 0, 5, 0},
};

TEST(KeyRowsTest, EveryLevelGivesThePlainLoopsPixels)
{
	if (FasterSimdLevels().empty()) GTEST_SKIP() << ONLY_PLAIN_LOOPS;
	for (SimdLevel nLevel : FasterSimdLevels()) {
		for (bool bSame : {false, true})
			for (const RowArea& a : ROW_AREAS) {
				const std::vector<uint32_t> expected = Copy(SIMD_PLAIN, bSame, a.dx, a.dy, a.sx, a.sy, a.w, a.h);
				ASSERT_EQ(Copy(nLevel, bSame, a.dx, a.dy, a.sx, a.sy, a.w, a.h), expected)
					<< "level " << nLevel << (bSame ? " within one block" : "") << " to " << a.dx << "," << a.dy << " "
					<< a.w << "x" << a.h;
			}
	}
}

// The destination block after the rule's rows of the level, the source
// block's key SPRITE_KEY (as a palette's).
std::vector<uint32_t> BlendByRule(SimdLevel nLevel, Pal8Rule nRule, const RowArea& a)
{
	std::vector<uint32_t> dst = Block(7), src = Block(99);
	for (uint32_t& c : src)
		if ((c & 0xFFFFFF) == ROW_KEY) c ^= ROW_KEY ^ SPRITE_KEY;
	BlendRuleRows(nLevel, nRule, {dst.data() + a.dy * 48 + a.dx, 48, src.data() + a.sy * 48 + a.sx, 48, a.w, a.h});
	return dst;
}

TEST(KeyRowsTest, EveryLevelBlendsByTheRuleAsThePlainLoops)
{
	if (FasterSimdLevels().empty()) GTEST_SKIP() << ONLY_PLAIN_LOOPS;
	for (SimdLevel nLevel : FasterSimdLevels())
		for (Pal8Rule nRule : {PAL8_COPY, PAL8_KEY, PAL8_HALF, PAL8_ADD})
			for (const RowArea& a : ROW_AREAS) {
				const std::vector<uint32_t> expected = BlendByRule(SIMD_PLAIN, nRule, a);
				ASSERT_EQ(BlendByRule(nLevel, nRule, a), expected)
					<< "level " << nLevel << " rule " << nRule << " to " << a.dx << "," << a.dy << " " << a.w << "x" << a.h;
			}
}

TEST(KeyRowsTest, ThePlainLoopSkipsOnlyTheKey)
{
	uint32_t d[4] = {1, 2, 3, 4};
	const uint32_t s[4] = {ROW_KEY, 20, ROW_KEY | 0x01000000, ROW_KEY};
	CopyUnkeyedRows(SIMD_PLAIN, {d, 4, s, 4, 4, 1}, ROW_KEY);
	EXPECT_EQ(d[0], 1u);
	EXPECT_EQ(d[1], 20u);
	EXPECT_EQ(d[2], ROW_KEY | 0x01000000);
	EXPECT_EQ(d[3], 4u);
}

// Rows within one block, the source a pixel left of the destination: the
// plain loop carries each copied pixel on along the row.
TEST(KeyRowsTest, OverlappingRowsCopyInOrder)
{
	uint32_t v[6] = {5, 6, 7, 8, 9, 10};
	for (SimdLevel nLevel : {SIMD_PLAIN, SIMD_AVX2, SIMD_AVX512}) {
		if (!HasSimdLevel(nLevel)) continue;
		uint32_t w[6] = {5, 6, 7, 8, 9, 10};
		CopyUnkeyedRows(nLevel, {w + 1, 6, w, 6, 5, 1}, ROW_KEY);
		for (uint32_t c : w) EXPECT_EQ(c, v[0]) << "level " << nLevel;
	}
}

}  // namespace
