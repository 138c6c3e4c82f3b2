/*
 * Checks the HSV conversions against fixed tables, and the radial blur and two falloff masks
 * against formulas recomputed in the tests. BlurredPixel is the reference for the blur: it judges
 * the plain loops over BLUR_CASES, and the plain loops then judge each faster SIMD level. A change
 * to the blur rule therefore has to be made in BlurredPixel too, with the same single-precision
 * steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "libimgp/falloffmask.h"
#include "libimgp/hsv.h"
#include "libimgp/image.h"
#include "libimgp/radialblur.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/imagetest.h"
#include "tests/fixtures/simdlevels.h"

namespace {

struct Rgb {
	int r, g, b;
	bool operator==(const Rgb&) const = default;
};

// Google Test finds this by argument-dependent lookup, so it has to stay in the namespace of Rgb.
void PrintTo(const Rgb& c, std::ostream* os)
{
	*os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb FromHsv(int h, int s, int v)
{
	// -1 is no channel value, so an output left unwritten shows up.
	Rgb c{-1, -1, -1};
	EXPECT_EQ(HsvToRgb(h, s, v, &c.r, &c.g, &c.b), 0);
	return c;
}

TEST(Hsv, ToRgbGivesTheSectorColourRoundedHalfAway)
{
	// Hue has 512 steps to a sector and 3072 to the turn; saturation and value reach 510. At full
	// strength a ramp moves half a level per hue step, so hue 1 gives green 0.5, rounded to 1, and
	// an overshoot to 256 is held at 255. Hues outside the turn wrap: -1 acts as 3071.
	struct {
		int h, s, v;
		Rgb expected;
	} cases[] = {
		{0, 510, 510, {255, 0, 0}},
		{1024, 510, 510, {0, 255, 0}},
		{2048, 510, 510, {0, 0, 255}},
		{512, 510, 510, {255, 255, 0}},  // red computes to 256
		{513, 510, 510, {255, 255, 0}},
		{1, 510, 510, {255, 1, 0}},  // green 0.5
		{3071, 510, 510, {255, 0, 1}},
		{300, 400, 300, {150, 102, 32}},
		{1700, 255, 510, {128, 215, 255}},  // 127.5 and 214.5
		{2600, 510, 200, {100, 0, 93}},
		{3072, 510, 510, {255, 0, 0}},
		{3072 + 1024, 510, 510, {0, 255, 0}},
		{-1, 510, 510, {255, 0, 1}},
	};
	for (auto c : cases) EXPECT_EQ(FromHsv(c.h, c.s, c.v), c.expected) << c.h << " " << c.s << " " << c.v;
}

TEST(Hsv, WithoutSaturationEveryHueIsGrey)
{
	for (int h = 0; h <= 3072; h += 97) {
		EXPECT_EQ(FromHsv(h, 0, 510), (Rgb{255, 255, 255})) << h;
		EXPECT_EQ(FromHsv(h, 510, 0), (Rgb{0, 0, 0})) << h;
		EXPECT_EQ(FromHsv(h, 0, 100), (Rgb{50, 50, 50})) << h;
	}
}

TEST(Hsv, FromRgbLetsRedWinTiesThenGreen)
{
	// For (200, 100, 50) red is largest: hue is 510 * (100 - 50) / 150 = 170, saturation 510 * 150
	// / 200 = 382.5, rounded to 383, and value 2 * 200. Magenta ties red with blue; red wins, so
	// its hue is -510 + 3072 = 2562, not 2048 + 510.
	struct {
		Rgb rgb;
		int h, s, v;
	} cases[] = {
		{{255, 0, 0}, 0, 510, 510},
		{{0, 255, 0}, 1024, 510, 510},
		{{255, 0, 255}, 2562, 510, 510},
		{{7, 7, 7}, 0, 0, 14},
		{{0, 0, 0}, 0, 0, 0},
		{{200, 100, 50}, 170, 383, 400},
		{{255, 255, 0}, 510, 510, 510},
		{{0, 255, 255}, 1534, 510, 510},
		{{10, 0, 20}, 2303, 510, 40},
	};
	for (auto c : cases) {
		int h = -1, s = -1, v = -1;
		EXPECT_EQ(RgbToHsv(c.rgb.r, c.rgb.g, c.rgb.b, &h, &s, &v), 0);
		EXPECT_EQ(h, c.h) << ::testing::PrintToString(c.rgb);
		EXPECT_EQ(s, c.s) << ::testing::PrintToString(c.rgb);
		EXPECT_EQ(v, c.v) << ::testing::PrintToString(c.rgb);
	}
}

// The blurred pixel (x, y) by the rule, in single precision: 17 taps along the
// line through the region's centre, the middle one weighing 3; none when no
// tap lies in the input.
uint32_t BlurredPixel(const CImage32& in, int x1, int y1, int x2, int y2, int k, int x, int y, uint32_t none = 0)
{
	const float cx = (float)x1 + (float)(x2 - x1) / 2.0f, cy = (float)y1 + (float)(y2 - y1) / 2.0f;
	const float maxd = std::sqrt(((float)x2 - cx) * ((float)x2 - cx) + ((float)y2 - cy) * ((float)y2 - cy));
	const float dx = (float)x - cx, dy = (float)y - cy;
	// A vertical line takes a quarter turn, which avoids dividing by zero. The arctangent cannot
	// tell a direction from its opposite, but the taps lie evenly on both sides of the pixel, so
	// the same ones are read.
	const float a = dx == 0.0f ? 1.57079632679f : std::atan(dy / dx);
	// Strength is the reach in pixels at the region's corner, where the distance equals maxd: 64
	// spaces the taps 8 apart, so the eighth lies 64 away. A one-pixel region has maxd 0, and its
	// taps all fall on the pixel.
	const float step = maxd > 0.0f ? (float)k * std::sqrt(dx * dx + dy * dy) / maxd / 8.0f : 0.0f;
	uint32_t sum[3] = {}, weights = 0;
	for (int j = 0; j < 17; ++j) {
		const float o = (float)(j - 8) * step;
		const int tx = x + (int)(std::cos(a) * o), ty = y + (int)(std::sin(a) * o);
		// A tap outside the input adds neither colour nor weight, so the edges do not darken.
		if (tx < 0 || ty < 0 || tx >= in.GetWidth() || ty >= (int)in.GetHeight()) continue;
		const uint32_t s = ImageTest::At(in, tx, ty), w = j == 8 ? 3 : 1;
		for (int c = 0; c < 3; ++c) sum[c] += (s >> (16 - 8 * c) & 0xFF) * w;
		weights += w;
	}
	// The middle tap is the pixel itself, so this can happen only where the pixel lies outside the
	// input.
	if (weights == 0) return none;
	return (sum[0] / weights) << 16 | (sum[1] / weights) << 8 | sum[2] / weights;
}

// A frame whose channels differ from pixel to pixel, its top byte set.
class RadialBlurTest : public ImagePairTest<160, 120> {
protected:
	void SetUp() override
	{
		ImagePairTest::SetUp();
		for (int y = 0; y < 120; ++y)
			for (int x = 0; x < 160; ++x)
				At(src, x, y) = 0xFF000000u | (uint32_t)(x * 37 % 256) << 16 | (uint32_t)y << 8 | (uint32_t)(x ^ y);
	}
};

TEST_F(RadialBlurTest, SmearsAlongTheLinesThroughTheCentre)
{
	EXPECT_EQ(RadialBlur(&dst, &src, 0, 0, 159, 119, 64), 1);
	const int points[][2] = {
		{0, 0}, {159, 119}, {0, 119}, {159, 0}, {79, 59}, {80, 60}, {79, 10}, {30, 59}, {120, 90}, {5, 100}};
	for (auto p : points)
		EXPECT_EQ(At(dst, p[0], p[1]), BlurredPixel(src, 0, 0, 159, 119, 64, p[0], p[1])) << p[0] << "," << p[1];
	for (int y = 0; y < 120; y += 7)
		for (int x = 0; x < 160; x += 9)
			ASSERT_EQ(At(dst, x, y), BlurredPixel(src, 0, 0, 159, 119, 64, x, y)) << x << "," << y;
}

// Regions and strengths that put taps past every edge of the input, an
// input smaller than the output (pixels whose taps all miss it keep the
// background) and one larger.
struct BlurCase {
	int inW, inH, x1, y1, x2, y2, k;
};
// The one-column region takes the vertical-line branch for each pixel, and the one-pixel region
// the maxd 0 branch. Strength 2000000000 still fits the tap offsets into an int; a reach above
// 2147483647 would not.
const BlurCase BLUR_CASES[] = {
	{160, 120, 0, 0, 159, 119, 16},
	{160, 120, 0, 0, 159, 119, 24},
	{160, 120, 0, 0, 159, 119, 1},
	{160, 120, 0, 0, 159, 119, 7},
	{160, 120, 0, 0, 159, 119, -16},
	{160, 120, 0, 0, 159, 119, 250},
	{160, 120, 0, 0, 159, 119, 32767},
	{160, 120, 0, 0, 159, 119, 2000000000},
	{160, 120, 3, 5, 21, 6, 40},
	{160, 120, 150, 0, 150, 119, 30},
	{160, 120, 0, 117, 159, 119, 12},
	{160, 120, 141, 100, 159, 119, 64},
	{160, 120, 0, 0, 0, 0, 9},
	{50, 40, 0, 0, 159, 119, 20},
	{50, 40, 20, 10, 90, 70, 8},
	{17, 120, 0, 0, 159, 119, 30},
	{200, 130, 0, 0, 159, 119, 20},
	{200, 130, 10, 10, 139, 99, 48},
};

// The case's source picture, its channels differing from pixel to pixel.
void Pattern(CImage32& img, const BlurCase& c)
{
	ASSERT_EQ(img.Create(c.inW, c.inH), 1);
	for (int y = 0; y < c.inH; ++y)
		for (int x = 0; x < c.inW; ++x)
			ImageTest::At(img, x, y) =
				0xFF000000u | (uint32_t)(x * 37 % 256) << 16 | (uint32_t)(y * 11 % 256) << 8 | (uint32_t)((x ^ y) & 0xFF);
}

// The case blurred by the level's loops from its picture into out, filled
// with the background first.
void BlurCaseInto(SimdLevel nLevel, CImage32& out, const CImage32& in, const BlurCase& c)
{
	ImageTest::Fill(out, BACK);
	ASSERT_EQ(RadialBlur(nLevel, &out, &in, c.x1, c.y1, c.x2, c.y2, c.k), 1);
}

TEST_F(RadialBlurTest, EveryPixelFollowsTheRulePastEveryEdge)
{
	for (const BlurCase& c : BLUR_CASES) {
		CImage32 in;
		Pattern(in, c);
		BlurCaseInto(SIMD_PLAIN, dst, in, c);
		for (int y = 0; y < 120; ++y)
			for (int x = 0; x < 160; ++x) {
				const bool bInside = x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2;
				// With the 50 x 40 input and strength 20, the taps of pixel (159, 119) stay far
				// right of column 49, so it keeps BACK.
				const uint32_t expected = bInside ? BlurredPixel(in, c.x1, c.y1, c.x2, c.y2, c.k, x, y, BACK) : BACK;
				ASSERT_EQ(At(dst, x, y), expected) << c.inW << "x" << c.inH << " strength " << c.k << " at " << x << ","
												   << y;
			}
	}
}

TEST_F(RadialBlurTest, EveryLevelGivesThePlainLoopsPixels)
{
	// Without a faster level the loops below would compare nothing and pass, so the test reports a
	// skip instead.
	if (FasterSimdLevels().empty()) GTEST_SKIP() << ONLY_PLAIN_LOOPS;
	CImage32 plain;
	ASSERT_EQ(plain.Create(160, 120), 1);
	for (SimdLevel nLevel : FasterSimdLevels())
		for (const BlurCase& c : BLUR_CASES) {
			CImage32 in;
			Pattern(in, c);
			BlurCaseInto(SIMD_PLAIN, plain, in, c);
			BlurCaseInto(nLevel, dst, in, c);
			ASSERT_EQ(Pixels(dst), Pixels(plain)) << "level " << nLevel << ", " << c.inW << "x" << c.inH << " strength "
												  << c.k << " region " << c.x1 << "," << c.y1 << " to " << c.x2 << ","
												  << c.y2;
		}
}

TEST_F(RadialBlurTest, StrengthZeroCopiesWithoutTheTopByte)
{
	// With no spacing the 17 taps fall on one pixel, and 19 times a channel divided by 19 gives it
	// back.
	EXPECT_EQ(RadialBlur(&dst, &src, 0, 0, 159, 119, 0), 1);
	for (int y = 0; y < 120; ++y)
		for (int x = 0; x < 160; ++x) ASSERT_EQ(At(dst, x, y), At(src, x, y) & 0xFFFFFF);
}

TEST_F(RadialBlurTest, ARegionCentresOnItsOwnMiddle)
{
	EXPECT_EQ(RadialBlur(&dst, &src, 40, 20, 99, 79, 200), 1);
	for (int y = 0; y < 120; ++y)
		for (int x = 0; x < 160; ++x) {
			const bool bInside = x >= 40 && x <= 99 && y >= 20 && y <= 79;
			// Taps are limited by the input's edges, not the region's, so pixels inside the region
			// also draw on the picture around it.
			ASSERT_EQ(At(dst, x, y), bInside ? BlurredPixel(src, 40, 20, 99, 79, 200, x, y) : BACK) << x << "," << y;
		}
}

TEST_F(RadialBlurTest, ARegionOutsideTheOutputIsRefused)
{
	struct {
		int x1, y1, x2, y2;
		// The text has to match the library's assertion letter for letter, spaces included. The
		// corners are inclusive, so x2 = 160 is the first value refused at this width.
		const char* assertion;
	} cases[] = {
		{0, 0, 160, 119, "x1>=0 && x2<(int)out->GetWidth()"},
		{-1, 0, 10, 10, "x1>=0 && x2<(int)out->GetWidth()"},
		{0, 0, 159, 120, "y1>=0 && y2<(int)out->GetHeight()"},
		{0, -5, 159, 0, "y1>=0 && y2<(int)out->GetHeight()"},
	};
	for (auto c : cases) {
		CAssertCapture capture;
		EXPECT_EQ(RadialBlur(&dst, &src, c.x1, c.y1, c.x2, c.y2, 30), 0);
		EXPECT_EQ(capture.Exprs(), std::vector<std::string>{c.assertion});
		EXPECT_EQ(Pixels(dst), std::vector<uint32_t>(160 * 120, BACK));
	}
}

TEST_F(RadialBlurTest, OnePixelRegionCopiesIt)
{
	EXPECT_EQ(RadialBlur(&dst, &src, 7, 8, 7, 8, 100), 1);
	EXPECT_EQ(At(dst, 7, 8), At(src, 7, 8) & 0xFFFFFF);
	EXPECT_EQ(At(dst, 8, 8), BACK);
}

TEST_F(ImageTest, MasksFallOffFromTheirCentre)
{
	CImage8 spot;
	// The mask is created here, twice the radius on each side, with its centre at (3, 3). One
	// pixel away, q is 0.75 and the value 200 * 0.75^4 = 63.28, cut to 63.
	MakeSpotMask(&spot, 4, 200);
	ASSERT_EQ(spot.GetWidth(), 8);
	ASSERT_EQ(spot.GetHeight(), 8u);
	for (int y = 0; y < 8; ++y)
		for (int x = 0; x < 8; ++x) {
			const float d = std::sqrt((float)((x - 3) * (x - 3) + (y - 3) * (y - 3)));
			const float q = 1.0f - d / 4.0f;
			const int expected = d <= 4.0f ? (int)(200.0f * (q * q * (q * q))) : 0;
			EXPECT_EQ(spot.GetLine((uint32_t)y)[x], expected) << x << "," << y;
		}
	EXPECT_EQ(spot.GetLine(3)[3], 200);
	CImage8 round;
	ASSERT_EQ(round.Create(8, 8), 1);
	// This mask fills an image that already exists and centres on (4, 4). One pixel away, q is
	// 0.25 and the value 0.9375^2 * 100.5 = 88.3, cut to 88.
	EXPECT_EQ(MakeRoundMask(&round, 100.5f), 1);
	for (int y = 0; y < 8; ++y)
		for (int x = 0; x < 8; ++x) {
			const float q = std::sqrt((float)((x - 4) * (x - 4) + (y - 4) * (y - 4))) / 4.0f;
			const int expected = q <= 1.0f ? (int)((1.0f - q * q) * (1.0f - q * q) * 100.5f) : 0;
			EXPECT_EQ(round.GetLine((uint32_t)y)[x], expected) << x << "," << y;
		}
	EXPECT_EQ(round.GetLine(4)[4], 100);
}

TEST_F(ImageTest, RoundMaskRefusesAnImageThatIsNotSquare)
{
	CImage8 img;
	ASSERT_EQ(img.Create(8, 6), 1);
	// A marker byte shows whether a refused call has written to the image.
	img.GetBits()[0] = 9;
	CAssertCapture capture;
	EXPECT_EQ(MakeRoundMask(&img, 50.0f), 0);
	EXPECT_TRUE(capture.Has("false"));
	EXPECT_EQ(img.GetBits()[0], 9);
}

}  // namespace
