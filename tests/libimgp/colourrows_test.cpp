#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "libimgp/colourrows.h"
#include "tests/fixtures/simdlevels.h"

namespace {

// Every channel value in every channel, the sums of the three from 0 to
// 765, and top bytes set; the pixels of a run start one word into it, so
// no level finds its run aligned.
std::vector<uint32_t> Pixels()
{
	std::vector<uint32_t> v;
	for (uint32_t i = 0; i < 256; ++i)
		for (uint32_t j = 0; j < 256; j += 5) v.push_back(i << 16 | j << 8 | (i * 7 + j * 13) % 256 | (i ^ j) << 24);
	for (uint32_t b = 0; b < 256; ++b) v.push_back(0xFFFF00 | b);
	for (uint32_t b = 0; b < 256; ++b) v.push_back(b << 16 | b << 8 | b);
	return v;
}

// Each length from 0 to 40 and the whole run, each level's pixels beside
// the plain loop's; a length's following pixels stay as they were.
template <class F>
void CompareLevels(const char* name, F fRun)
{
	const std::vector<uint32_t> src = Pixels();
	std::vector<uint32_t> lengths;
	for (uint32_t n = 0; n <= 40; ++n) lengths.push_back(n);
	lengths.push_back((uint32_t)src.size() - 1);
	for (SimdLevel nLevel : FasterSimdLevels()) {
		for (uint32_t n : lengths) {
			std::vector<uint32_t> expected(src.size(), 0xA5A5A5A5), got = expected;
			fRun(SIMD_PLAIN, expected.data() + 1, src.data() + 1, n);
			fRun(nLevel, got.data() + 1, src.data() + 1, n);
			EXPECT_EQ(got, expected) << name << " level " << nLevel << " length " << n;
		}
		std::vector<uint32_t> expected = src, got = src;
		fRun(SIMD_PLAIN, expected.data() + 1, expected.data() + 1, (uint32_t)src.size() - 1);
		fRun(nLevel, got.data() + 1, got.data() + 1, (uint32_t)src.size() - 1);
		EXPECT_EQ(got, expected) << name << " level " << nLevel << " in place";
	}
}

TEST(ColourRowsTest, BrighteningGivesThePlainLoopsPixelsAtEveryLevel)
{
	if (FasterSimdLevels().empty()) GTEST_SKIP() << ONLY_PLAIN_LOOPS;
	for (int16_t a : {-32768, -300, -255, -254, -100, -1, 0, 1, 60, 254, 255, 256, 32767})
		CompareLevels("brighten", [a](SimdLevel nLevel, uint32_t* d, const uint32_t* s, uint32_t n) {
			BrightenPixels(nLevel, d, s, n, a);
		});
}

TEST(ColourRowsTest, GreyGivesThePlainLoopsPixelsAtEveryLevel)
{
	if (FasterSimdLevels().empty()) GTEST_SKIP() << ONLY_PLAIN_LOOPS;
	CompareLevels("grey", GreyPixels);
}

TEST(ColourRowsTest, SepiaGivesThePlainLoopsPixelsAtEveryLevel)
{
	if (FasterSimdLevels().empty()) GTEST_SKIP() << ONLY_PLAIN_LOOPS;
	// No pixel, a pixel of the runs, one with its top byte set.
	for (uint32_t key : {0xFFFFFFFFu, 0x00FFFF80u, 0x00808080u, 0x0702054Fu})
		CompareLevels("sepia", [key](SimdLevel nLevel, uint32_t* d, const uint32_t* s, uint32_t n) {
			SepiaPixels(nLevel, d, s, n, key);
		});
}

TEST(ColourRowsTest, ThePlainLoopsFollowTheChannelRules)
{
	uint32_t p[3] = {0x12FF8001, 0x00020304, 0x00FFFFFF}, d[3];
	BrightenPixels(SIMD_PLAIN, d, p, 3, 2);
	EXPECT_EQ(d[0], 0xFF8203u);
	EXPECT_EQ(d[1], 0x040506u);
	EXPECT_EQ(d[2], 0xFFFFFFu);
	BrightenPixels(SIMD_PLAIN, d, p, 3, -3);
	EXPECT_EQ(d[0], 0xFC7D00u);
	EXPECT_EQ(d[1], 0x000001u);
	GreyPixels(SIMD_PLAIN, d, p, 3);
	EXPECT_EQ(d[0], 0x808080u);  // (255 + 128 + 1) / 3
	EXPECT_EQ(d[1], 0x030303u);
	EXPECT_EQ(d[2], 0xFFFFFFu);
}

}  // namespace
