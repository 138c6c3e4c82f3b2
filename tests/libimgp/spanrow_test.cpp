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
	// The pixels and depths after the rows at the level, each row over an
	// image row of its own of varied pixels and depths, some the same as the
	// row's own; before them when bDraw is false.
	std::pair<std::vector<uint32_t>, std::vector<int32_t>> Fill(SimdLevel nLevel, const std::vector<RowCase>& cases,
		bool bDraw = true)
	{
		nSeed = 11;
		std::vector<uint32_t> pixels(cases.size() * 100);
		std::vector<int32_t> depths(cases.size() * 100);
		std::vector<SpanRow> spans;
		for (size_t i = 0; i < cases.size(); ++i) {
			const RowCase& r = cases[i];
			for (int x = 0; x < 100; ++x) {
				pixels[i * 100 + x] = Next();
				depths[i * 100 + x] = Next() % 3 == 0 ? INT32_MAX : (int32_t)Next();
				if (x >= r.x0 && x < r.nEnd && Next() % 4 == 0) depths[i * 100 + x] = (int32_t)(r.s.z + r.s.dz * (x - r.x0));
			}
			spans.push_back({&pixels[i * 100], &depths[i * 100], r.x0, r.nEnd, r.s});
		}
		if (bDraw) FillSpanRows(nLevel, texels.data(), spans.data(), (int32_t)spans.size());
		return {pixels, depths};
	}
	uint32_t nSeed = 7;
	std::vector<uint32_t> texels;
	std::vector<RowCase> rows;
};

TEST_F(SpanRowTest, EveryLevelGivesThePlainLoopsPixelsAndDepths)
{
	if (FasterSimdLevels().empty()) GTEST_SKIP() << ONLY_PLAIN_LOOPS;
	const auto expected = Fill(SIMD_PLAIN, rows);
	const auto untouched = Fill(SIMD_PLAIN, rows, false);
	int nDrawn = 0;
	for (size_t i = 0; i < expected.first.size(); ++i) nDrawn += expected.first[i] != untouched.first[i];
	EXPECT_GT(nDrawn, 2000);
	for (SimdLevel nLevel : FasterSimdLevels()) {
		const auto got = Fill(nLevel, rows);
		for (size_t i = 0; i < rows.size(); ++i)
			for (int x = 0; x < 100; ++x) {
				ASSERT_EQ(got.first[i * 100 + x], expected.first[i * 100 + x])
					<< "level " << nLevel << " row " << i << " from " << rows[i].x0 << " to " << rows[i].nEnd << " at " << x;
				ASSERT_EQ(got.second[i * 100 + x], expected.second[i * 100 + x])
					<< "level " << nLevel << " row " << i << " from " << rows[i].x0 << " to " << rows[i].nEnd << " at " << x;
			}
	}
}

}  // namespace
