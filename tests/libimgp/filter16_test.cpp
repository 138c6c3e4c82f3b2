/*
 * Checks the filters of 16-bit images with five bits per channel, and those of 8-bit images.
 * Expected pixels are mostly recomputed from a filter's rule and compared with the destination.
 * Where random numbers are involved, the generator is reset before the filter and again before the
 * comparison, so both draw the same sequence. This works only while the expected-value function
 * runs once per pixel, row by row from the left, as ExpectImage does. The wave case instead
 * measures how far each row moved and relates one call to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>

#include "libimgp/image.h"
#include "system/random.h"
#include "tests/fixtures/imagetest.h"

namespace {

// Odd and unequal, so swapped axes show, and so does a loop that takes pixels in pairs and forgets
// the last.
constexpr int W = 9, H = 7;

uint16_t& At16(const CImage16& img, int x, int y)
{
	return ((uint16_t*)img.GetLine((uint32_t)y))[x];
}

uint8_t& At8(const CImage8& img, int x, int y)
{
	return img.GetLine((uint32_t)y)[x];
}

// Red is in bits 10 to 14, green in 5 to 9, blue in 0 to 4. The arguments have to be 0 to 31,
// since a larger one would run into the next channel.
uint16_t Rgb15(int r, int g, int b)
{
	return (uint16_t)(r << 10 | g << 5 | b);
}

// A 9x7 source whose channels differ from pixel to pixel, and a destination
// of the same size holding BACK.
class Filter16Test : public ImageTest {
protected:
	// Its green is 17, while the source's greens are multiples of 4, so no source pixel can be
	// mistaken for it.
	static constexpr uint16_t BACK = 0x1234;

	void SetUp() override
	{
		ImageTest::SetUp();
		ASSERT_EQ(dst.Create(W, H), 1);
		ASSERT_EQ(src.Create(W, H), 1);
		for (int y = 0; y < H; ++y)
			for (int x = 0; x < W; ++x) At16(src, x, y) = Rgb15((x * 3 + y) % 32, (y * 4) % 32, (x * y) % 32);
		for (int y = 0; y < H; ++y)
			for (int x = 0; x < W; ++x) At16(dst, x, y) = BACK;
	}
	uint16_t Src(int x, int y) { return At16(src, x, y); }
	// A failed ASSERT leaves only this helper; the calling test goes on.
	void ExpectImage(const std::function<uint16_t(int, int)>& fExpected, const char* pWhat)
	{
		for (int y = 0; y < H; ++y)
			for (int x = 0; x < W; ++x) ASSERT_EQ(At16(dst, x, y), fExpected(x, y)) << pWhat << ": " << x << "," << y;
	}
	CImage16 dst, src;
};

TEST_F(ImageTest, SixteenBitColourFiltersWorkOnFiveBitChannels)
{
	typedef std::function<int(CImage16&, const CImage16&)> Call;
	const Call negate = [](CImage16& d, const CImage16& s) { return d.Negate(&s); };
	// The channel sum is divided by 3 and truncated: 31 / 3 gives 10. Multiplying by 0x421 puts
	// the result in all three channels.
	const Call grey = [](CImage16& d, const CImage16& s) { return d.Grey(&s); };
	const auto bright = [](int16_t a) {
		return Call([a](CImage16& d, const CImage16& s) { return d.Brightness(&s, a); });
	};
	struct {
		const char* name;
		Call call;
		uint16_t s, expected;
	} cases[] = {
		{"negate", negate, 0x0000, 0xFFFF},
		{"negate of red", negate, Rgb15(31, 0, 0), 0x83FF},
		{"grey of red", grey, Rgb15(31, 0, 0), 10 * 0x421},
		{"grey ignores bit 15", grey, (uint16_t)(0x8000 | Rgb15(3, 4, 5)), 4 * 0x421},
		{"brighter, saturated at 31", bright(5), Rgb15(30, 2, 0), Rgb15(31, 7, 5)},
		{"darker, floored at 0", bright(-3), Rgb15(30, 2, 0), Rgb15(27, 0, 0)},
		{"brightness clears bit 15", bright(0), (uint16_t)(0x8000 | Rgb15(1, 2, 3)), Rgb15(1, 2, 3)},
	};
	CImage16 dst, src;
	ASSERT_EQ(dst.Create(1, 1), 1);
	ASSERT_EQ(src.Create(1, 1), 1);
	for (const auto& c : cases) {
		At16(src, 0, 0) = c.s;
		EXPECT_EQ(c.call(dst, src), 1) << c.name;
		EXPECT_EQ(At16(dst, 0, 0), c.expected) << c.name;
	}
}

TEST_F(Filter16Test, FillCopyAndNoiseCoverEveryPixel)
{
	EXPECT_EQ(dst.Copy(&src), 1);
	ExpectImage([&](int x, int y) { return Src(x, y); }, "copy");
	EXPECT_EQ(dst.Fill(0x7C00), 1);
	ExpectImage([](int, int) { return (uint16_t)0x7C00; }, "fill");
	ResetRandom();
	EXPECT_EQ(dst.Noise(255), 1);  // k above 31 spills into the next channel
	ResetRandom();
	ExpectImage(
		[](int, int) {
			// For k = 40 the parts 0xA000, 0x0500 and 0x28 overlap to 0xA528; the cast cuts what
			// passes bit 15.
			const int k = GetRandom() % 256;
			return (uint16_t)(k << 10 | k << 5 | k);
		},
		"noise");
}

TEST_F(Filter16Test, MosaicWithoutABlockWritesNothing)
{
	// The 32-bit filter differs here: it also returns 0 but copies the source.
	EXPECT_EQ(dst.Mosaic(&src, 0, 2), 0);
	ExpectImage([](int, int) { return BACK; }, "mosaic 0");
	EXPECT_EQ(dst.Mosaic(&src, 4, 3), 1);
	ExpectImage([&](int x, int y) { return Src(x - x % 4, y - y % 3); }, "mosaic");
}

TEST_F(Filter16Test, MotionBlurAveragesFiveBitChannels)
{
	EXPECT_EQ(dst.MotionBlur(&src, -2, 3), 1);
	ExpectImage(
		[&](int x, int y) {
			// The taps lie 3 and 6 pixels to the left, weighted 2 and 1; the pixel itself takes no
			// part. At x = 4 they read columns 1 and 0, the second one clamped.
			const uint16_t a = Src(std::max(x - 3, 0), y), b = Src(std::max(x - 6, 0), y);
			const auto mix = [&](int shift) { return ((a >> shift & 31) * 2 + (b >> shift & 31)) / 3; };
			return Rgb15(mix(10), mix(5), mix(0));
		},
		"blur");
}

TEST_F(Filter16Test, ScatterAndScrollMoveWholePixels)
{
	ResetRandom();
	EXPECT_EQ(dst.Scatter(&src, 1), 1);
	ResetRandom();
	ExpectImage(
		[&](int x, int y) {
			// Two draws per pixel, the horizontal one first. The remainder less 1 is an offset
			// from -1 to 1.
			const int a = GetRandom(), b = GetRandom();
			return Src(std::clamp(a % 3 + x - 1, 0, W - 1), std::clamp(b % 3 + y - 1, 0, H - 1));
		},
		"scatter");
	// Offsets wrap: 9 rows down in a height of 7 is 2, so (0, 0) reads (7, 2).
	EXPECT_EQ(dst.Scroll(&src, -2, 9), 1);
	ExpectImage([&](int x, int y) { return Src((x + W - 2) % W, (y + 9) % H); }, "scroll");
	EXPECT_EQ(dst.RotoZoom(4, 3, &src, 4, 3, 0.0f, 1.0f, 0), 1);
	ExpectImage([&](int x, int y) { return Src(x, y); }, "roto identity");
}

// The shift of row y, the uncovered pixels black; 99 when it is no shift.
int RowShift(const CImage16& dst, const CImage16& src, int y)
{
	// At either end of the range the whole row is uncovered, so a black row gives -9. The smallest
	// matching shift wins.
	for (int s = -W; s <= W; ++s) {
		bool bMatch = true;
		for (int x = 0; x < W; ++x) {
			const int from = x - s;
			bMatch = bMatch && At16(dst, x, y) == (from >= 0 && from < W ? At16(src, from, y) : 0);
		}
		if (bMatch) return s;
	}
	return 99;
}

TEST_F(Filter16Test, WavesKeepCountsOfTheirOwn)
{
	const uint32_t nCountH = CImage32::GetWaveHCount(), nCountV = CImage32::GetWaveVCount();
	int first[H], second[H];
	EXPECT_EQ(dst.WaveH(&src, 4, 1), 1);
	// Recorded now, because the next wave overwrites dst.
	for (int y = 0; y < H; ++y) first[y] = RowShift(dst, src, y);
	EXPECT_EQ(dst.WaveV(&src, 4, 1), 1);
	EXPECT_EQ(dst.WaveH(&src, 4, 1), 1);
	for (int y = 0; y < H; ++y) second[y] = RowShift(dst, src, y);
	// One call later the phase is one line on, whatever the vertical wave did.
	for (int y = 0; y + 1 < H; ++y) EXPECT_EQ(second[y], first[y + 1]) << y;
	// With equal shifts in all rows the comparison above would prove nothing. The upper limit also
	// rules out the 99 of a row that is no shift.
	EXPECT_NE(*std::max_element(first, first + H), *std::min_element(first, first + H));
	EXPECT_LE(*std::max_element(first, first + H), 4);
	EXPECT_EQ(CImage32::GetWaveHCount(), nCountH);
	EXPECT_EQ(CImage32::GetWaveVCount(), nCountV);
	EXPECT_EQ(dst.WaveV(&src, 0, 3), 1);
	ExpectImage([&](int x, int y) { return Src(x, y); }, "flat wave");
}

TEST_F(ImageTest, EightBitFiltersSmoothAndBrighten)
{
	CImage8 dst, src;
	ASSERT_EQ(dst.Create(4, 3), 1);
	ASSERT_EQ(src.Create(4, 3), 1);
	const uint8_t v[3][4] = {{0, 40, 80, 120}, {200, 4, 8, 255}, {9, 9, 9, 9}};
	for (int y = 0; y < 3; ++y)
		for (int x = 0; x < 4; ++x) At8(src, x, y) = v[y][x];
	// A neighbour outside the image is replaced by the nearest edge pixel. Smooth leaves out the
	// pixel itself: at (1, 1) it gives (40 + 200 + 8 + 9) >> 2 = 64.
	const auto at = [&](int x, int y) { return (int)v[std::clamp(y, 0, 2)][std::clamp(x, 0, 3)]; };
	EXPECT_EQ(dst.Smooth(&src), 1);
	for (int y = 0; y < 3; ++y)
		for (int x = 0; x < 4; ++x)
			EXPECT_EQ(At8(dst, x, y), (at(x, y - 1) + at(x - 1, y) + at(x + 1, y) + at(x, y + 1)) >> 2)
				<< x << "," << y;
	// Smoothing in place is refused, as it would read neighbours already overwritten.
	EXPECT_EQ(src.Smooth(&src), 0);
	EXPECT_EQ(dst.Brightness(&src, 60), 1);
	EXPECT_EQ(At8(dst, 3, 0), 180);
	EXPECT_EQ(At8(dst, 0, 1), 255);
	EXPECT_EQ(dst.Brightness(&src, -50), 1);
	EXPECT_EQ(At8(dst, 1, 0), 0);
	EXPECT_EQ(At8(dst, 0, 1), 150);
	EXPECT_EQ(dst.Copy(&src), 1);
	EXPECT_EQ(At8(dst, 3, 1), 255);
	// It has the same 12 pixels in another shape, so comparing pixel counts would not be enough.
	CImage8 other;
	ASSERT_EQ(other.Create(3, 4), 1);
	EXPECT_EQ(dst.Copy(&other), 0);
	EXPECT_EQ(dst.Brightness(&other, 1), 0);
}

}  // namespace
