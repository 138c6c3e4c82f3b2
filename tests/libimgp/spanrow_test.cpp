#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "libimgp/image.h"
#include "libimgp/spanrow.h"
#include "tests/fixtures/simdlevels.h"

namespace {

// Rows as the renderer makes them: ends with 16-bit texel positions and
// 32-bit depths, the steps their differences over the span's pixels plus
// one, truncated; some cut at the left. A texture with keyed texels, a
// z-buffer row nearer and farther in places.
struct RowCase {
	int32_t x0, nEnd;
	SpanStep s;
};

class SpanRowTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		texels.resize(SPAN_TEXTURE_TEXELS);
		for (uint32_t& t : texels) t = Next() % 7 == 0 ? SPRITE_KEY : Next();
		for (int i = 0; i < 400; ++i) {
			const int32_t nLeft = (int32_t)(Next() % 60) - 20, nLength = 1 + (int32_t)(Next() % 44);
			const int32_t nRight = nLeft + nLength;
			const int64_t n = nLength + 1;
			const int64_t lz = (int32_t)Next(), rz = (int32_t)Next();
			const int64_t lu = (int16_t)Next(), ru = (int16_t)Next(), lv = (int16_t)Next(), rv = (int16_t)Next();
			const int64_t dz = (rz - lz) / n, du = ((ru - lu) << 16) / n, dv = ((rv - lv) << 16) / n;
			const int64_t nFirst = nLeft < 0 ? -nLeft : 0;
			rows.push_back({nLeft + (int32_t)nFirst, std::min(nRight, 100),
				{lz + dz * nFirst, dz, (lu << 16) + du * nFirst, du, (lv << 16) + dv * nFirst, dv}});
		}
	}
	uint32_t Next() { return nSeed = nSeed * 1103515245u + 12345u, nSeed >> 4 ^ nSeed << 9; }
	// The pixels and depths after the row at the level, over a row of
	// varied pixels and depths, some the same as the row's own.
	std::pair<std::vector<uint32_t>, std::vector<int32_t>> Fill(SimdLevel nLevel, const RowCase& r, uint32_t nSeedOfRow)
	{
		nSeed = nSeedOfRow;
		std::vector<uint32_t> pixels(100);
		std::vector<int32_t> depths(100);
		for (int x = 0; x < 100; ++x) {
			pixels[x] = Next();
			depths[x] = Next() % 3 == 0 ? INT32_MAX : (int32_t)Next();
			if (x >= r.x0 && x < r.nEnd && Next() % 4 == 0) depths[x] = (int32_t)(r.s.z + r.s.dz * (x - r.x0));
		}
		FillSpanRow(nLevel, pixels.data(), depths.data(), texels.data(), r.x0, r.nEnd, r.s);
		return {pixels, depths};
	}
	uint32_t nSeed = 7;
	std::vector<uint32_t> texels;
	std::vector<RowCase> rows;
};

TEST_F(SpanRowTest, EveryLevelGivesThePlainLoopsPixelsAndDepths)
{
	if (FasterSimdLevels().empty()) GTEST_SKIP() << ONLY_PLAIN_LOOPS;
	int nCompared = 0, nDrawn = 0;
	for (SimdLevel nLevel : FasterSimdLevels()) {
		for (size_t i = 0; i < rows.size(); ++i) {
			const auto expected = Fill(SIMD_PLAIN, rows[i], (uint32_t)i);
			ASSERT_EQ(Fill(nLevel, rows[i], (uint32_t)i), expected)
				<< "level " << nLevel << " row " << i << " from " << rows[i].x0 << " to " << rows[i].nEnd;
			nDrawn += expected != Fill(SIMD_PLAIN, {0, 0, rows[i].s}, (uint32_t)i);
			++nCompared;
		}
	}
	EXPECT_GT(nDrawn, nCompared / 2);
}

}  // namespace
