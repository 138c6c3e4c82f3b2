/*
 * Compares the lens, ripple, tunnel and displacement effects pixel by pixel with formulas restated
 * here. Each formula gives the source position a destination pixel should show, and pixels without
 * one must keep the background. The ripple's phase is static and moves on with each call, so the
 * tests read it just before applying and work out the next value themselves. The height map's
 * phase isn't read directly; it is recovered by searching for the offset that reproduces the map.
 * Images smaller and larger than the effects check the edges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include "libimgp/image.h"
#include "libimgp/imglens.h"
#include "libimgp/imgripple.h"
#include "libimgp/imgtunnel.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/imagetest.h"

namespace {


constexpr int EFFECT_W = 160, EFFECT_H = 120;
typedef ImagePairTest<EFFECT_W, EFFECT_H> ImgEffectTest;

// The lens's source offset for the square's pixel (j, i), or -1 outside the
// disc: depth 20 over a radius of 48.
int LensOffset(int j, int i, bool bY)
{
	const int dx = j - 48, dy = i - 48, r2 = dx * dx + dy * dy;
	// The root of 2304 - 400 is cut to 43, so the disc ends where r2 reaches 1849.
	const int limit = (int)std::sqrt(48.0 * 48.0 - 20.0 * 20.0);
	if (r2 >= limit * limit) return -1;
	// Inside the disc r2 is below 1849, so z is at least 21 and can safely divide below.
	const int z = (int)std::sqrt((double)(2304 - r2));
	const int d = bY ? dy : dx;
	// The division truncates towards zero. For dx = -42, dy = 0, z is 23 and the offset is -42 + 5
	// + 48 = 11, so column 6 shows column 11, nearer the centre; that is what magnifies.
	return d - (z - 20) * d / z + 48;
}

TEST_F(ImgEffectTest, LensMagnifiesItsDiscOnly)
{
	// The 96-pixel square lies inside the image, over each of its edges in turn, and at -96 wholly
	// outside it.
	struct {
		int x, y;
	} cases[] = {{20, 10}, {-30, 50}, {100, -40}, {150, 100}, {-96, 0}};
	for (auto c : cases) {
		Fill(dst, BACK);
		gImgLens.Apply(&dst, c.x, c.y, &src);
		ExpectImage(
			[&](int x, int y) {
				const int j = x - c.x, i = y - c.y;
				if (j < 0 || i < 0 || j >= 96 || i >= 96 || LensOffset(j, i, false) < 0) return BACK;
				return SrcOr(c.x + LensOffset(j, i, false), c.y + LensOffset(j, i, true), BACK);
			},
			"lens");
	}
	Fill(dst, BACK);
	gImgLens.Apply(&dst, 20, 10, &src);
	EXPECT_EQ(At(dst, 68, 58), At(src, 68, 58));  // the centre stays
	EXPECT_EQ(At(dst, 20 + 48 - 43, 58), BACK);  // r2 of 1849 is outside
	EXPECT_NE(At(dst, 20 + 48 - 42, 58), BACK);
}

// The ripple's shift at (x, y) for the table offset a.
int RippleShift(int x, int y, int a)
{
	const int d = (int)std::sqrt((float)((x - 80) * (x - 80) + (y - 60) * (y - 60)));
	// The sine spans 255 entries and index 255 is a separate 0. Since no index hits the peak
	// exactly, 3 * s stays below 3 and the cut shift runs from -2 to 2; index 64 gives 2.
	const int n = (12 * d + a) & 255;
	const float s = n == 255 ? 0.0f : (float)std::sin(n * 2.0 * std::numbers::pi / 255.0);
	return (int)(3.0f * s);
}

TEST_F(ImgEffectTest, RippleShiftsDiagonallyByRingsOfTheSharedPhase)
{
	for (float fps : {30.0f, 70.0f, 30.0f}) {
		Fill(dst, BACK);
		// Must be read before Apply, which advances the phase and draws with the new value. At 30
		// fps it grows by 0.4, which is 8 table entries. The sum is written so that the floats
		// match exactly.
		const float phase = CImgRipple::GetPhase() + 60.0f / fps * 0.2f;
		gImgRipple.Apply(&dst, &src, fps);
		EXPECT_EQ(CImgRipple::GetPhase(), phase);
		const int a = (int)(phase * 20.0f);
		ExpectImage(
			[&](int x, int y) {
				const int k = RippleShift(x, y, a);
				return SrcOr(x + k, y + k, BACK);
			},
			"ripple");
	}
}

// Sources and destinations smaller and larger than the frame, over frames
// whose phases give the rings every offset: a pixel whose shifted source
// lies outside keeps the background.
TEST_F(ImageTest, RippleFollowsItsRingsUpToEveryEdge)
{
	const struct {
		int32_t dstW, dstH, srcW, srcH;
	} sizes[] = {{160, 120, 160, 120}, {160, 120, 40, 30}, {170, 125, 165, 122}, {50, 7, 160, 120}, {160, 120, 3, 120},
		{160, 120, 160, 4}};
	for (auto c : sizes) {
		CImage32 dst, src;
		ASSERT_EQ(dst.Create(c.dstW, (uint32_t)c.dstH), 1);
		ASSERT_EQ(src.Create(c.srcW, (uint32_t)c.srcH), 1);
		Number(src, 0x100000);
		for (float fps : {30.0f, 70.0f, 7.0f, 130.0f, 11.0f, 30.0f}) {
			Fill(dst, BACK);
			// The phase carries over between sizes and tests, so it is read afresh for each frame
			// instead of assumed.
			const float phase = CImgRipple::GetPhase() + 60.0f / fps * 0.2f;
			gImgRipple.Apply(&dst, &src, fps);
			const int a = (int)(phase * 20.0f);
			for (int y = 0; y < c.dstH; ++y)
				for (int x = 0; x < c.dstW; ++x) {
					// The effect stops at its own frame even where both images are larger, as with
					// 170x125, so nothing beyond it is shifted or shown.
					const int k = x < RIPPLE_W && y < RIPPLE_H ? RippleShift(x, y, a) : 0;
					const bool bShown = x < RIPPLE_W && y < RIPPLE_H && x + k >= 0 && y + k >= 0 && x + k < c.srcW &&
						y + k < c.srcH;
					ASSERT_EQ(At(dst, x, y), bShown ? At(src, x + k, y + k) : BACK)
						<< c.dstW << "x" << c.dstH << " from " << c.srcW << "x" << c.srcH << " at " << x << "," << y
						<< ", offset " << a;
				}
		}
	}
}

TEST_F(ImageTest, RippleCoversAtMostTheFrame)
{
	CImage32 dst, src;
	ASSERT_EQ(dst.Create(170, 125), 1);
	ASSERT_EQ(src.Create(170, 125), 1);
	// With a source of one colour the shift can't matter, so the result shows coverage alone.
	Fill(src, 0x123456);
	Fill(dst, BACK);
	gImgRipple.Apply(&dst, &src, 30.0f);
	EXPECT_EQ(At(dst, 80, 60), 0x123456u);
	for (int y = 0; y < 125; ++y) EXPECT_EQ(At(dst, 165, y), BACK);
	for (int x = 0; x < 170; ++x) EXPECT_EQ(At(dst, x, 122), BACK);
}

float RippleSine(int n)
{
	n &= 255;
	return n == 255 ? 0.0f : (float)std::sin(n * 2.0 * std::numbers::pi / 255.0);
}

// The table offset h for which the map holds the mean of three rings, or -1.
int HeightMapOffset(const CImage8& map)
{
	// Tries the 256 possible offsets, as the sine repeats after that many, and returns the first
	// that matches the whole map.
	for (int h = 0; h < 256; ++h) {
		bool bMatch = true;
		for (int y = 0; y < 120 && bMatch; ++y)
			for (int x = 0; x < 160 && bMatch; ++x) {
				const int d = (int)std::sqrt((float)((x - 80) * (x - 80) + (y - 60) * (y - 60)));
				float s = (RippleSine(h + 12 * d) + RippleSine(h + 8 * d) + RippleSine(h + 4 * d)) / 3.0f;
				s = std::fmin(std::fmax(s, -1.0f), 1.0f);
				// Maps -1..1 to 0..255 by truncation, so a mean of 0 gives 127.
				bMatch = map.GetLine((uint32_t)y)[x] == (int)(255.0f * (s + 1.0f) / 2.0f);
			}
		if (bMatch) return h;
	}
	return -1;
}

TEST_F(ImageTest, RippleHeightMapAddsThreeRingsWithAPhaseOfItsOwn)
{
	CImage8 map;
	ASSERT_EQ(map.Create(160, 120), 1);
	gImgRipple.MakeHeightMap(&map, 30.0f);
	const int h1 = HeightMapOffset(map);
	ASSERT_GE(h1, 0);
	CImage32 dst, src;
	ASSERT_EQ(dst.Create(160, 120), 1);
	ASSERT_EQ(src.Create(160, 120), 1);
	// These ripples must not move the height map. If they shared its phase, the map would be about
	// 48 entries on instead of 8.
	for (int i = 0; i < 5; ++i) gImgRipple.Apply(&dst, &src, 30.0f);
	gImgRipple.MakeHeightMap(&map, 30.0f);
	const int h2 = HeightMapOffset(map);
	ASSERT_GE(h2, 0);
	// Adding 256 handles a wrap: from 252 to 4 the step is 8.
	const int step = (h2 - h1 + 256) % 256;  // 8, give or take the truncation
	EXPECT_GE(step, 7);
	EXPECT_LE(step, 9);
}

// The tunnel's table entry for (x, y) of a 160x120 area with scale 4 and
// depth factor 6.
void TunnelEntry(int x, int y, int* pDepth, int* pAngle)
{
	// At distance 10 from the centre the depth is 480 / 10 * 6 = 288, kept as 32 by the mask. The
	// angle is 240 to the right of the centre. The centre itself is set to 0, 0, as its distance
	// can't divide.
	const float gx = (float)x - 80.0f, gy = (float)y - 60.0f, o = gx * gx + gy * gy;
	if (o == 0.0f) {
		*pDepth = *pAngle = 0;
		return;
	}
	*pDepth = (int)(480.0f / std::sqrt(o) * 6.0f) & 0xFF;
	*pAngle = (int)(std::atan2(gy, gx) / std::numbers::pi_v<float> * 240.0f + 240.0f) & 0xFF;
}

TEST_F(ImgEffectTest, TunnelMapsTheSourceOntoItsWalls)
{
	struct {
		int32_t u, v;
	} cases[] = {{0, 0}, {-160, -120}, {-1, -1}, {77, 1000}, {40000, -40000}};
	for (auto c : cases) {
		EXPECT_EQ(gImgTunnel.Apply(&dst, &src, c.u, c.v), 1);
		ExpectImage(
			[&](int x, int y) {
				int depth, angle;
				TunnelEntry(x, y, &depth, &angle);
				// The sum is cut to 16 bits before it wraps to the image: depth 10 with u = 40000
				// becomes -25526, whose remainder by 160 is -86, giving column 74. Adding the
				// width is needed because the remainder can be negative.
				const int e = (int16_t)(depth + c.u), f = (int16_t)(angle + c.v);
				return At(src, (e % EFFECT_W + EFFECT_W) % EFFECT_W, (f % EFFECT_H + EFFECT_H) % EFFECT_H);
			},
			"tunnel");
	}
	EXPECT_EQ(gImgTunnel.Apply(&dst, &src, 0, 0), 1);
	// The centre's entry is 0, 0, so this pixel shows the source at the wrapped offset itself.
	EXPECT_EQ(At(dst, 80, 60), At(src, 0, 0));
	EXPECT_EQ(gImgTunnel.Apply(&dst, &src, -1, -1), 1);
	EXPECT_EQ(At(dst, 80, 60), At(src, EFFECT_W - 1, EFFECT_H - 1));
	EXPECT_EQ(gImgTunnel.Apply(&dst, &src, -160, -120), 1);
	EXPECT_EQ(At(dst, 80, 60), At(src, 0, 0));
}

TEST_F(ImgEffectTest, TunnelNeedsImagesThatCoverIt)
{
	CImage32 small;
	ASSERT_EQ(small.Create(EFFECT_W - 1, EFFECT_H), 1);
	EXPECT_EQ(gImgTunnel.Apply(&dst, &small, 0, 0), 0);
	EXPECT_EQ(gImgTunnel.Apply(&small, &src, 0, 0), 0);
	ExpectImage([](int, int) { return BACK; }, "refused");
	CAssertCapture capture;
	// 257 and 0 are refused with an assert apiece and leave the earlier table in use; 256 is still
	// accepted.
	EXPECT_EQ(gImgTunnel.Create(257, 100, 4, 6), 0);
	EXPECT_EQ(gImgTunnel.Create(100, 0, 4, 6), 0);
	EXPECT_EQ(capture.Count(), 2u);
	EXPECT_EQ(gImgTunnel.GetWidth(), 160);
	ASSERT_EQ(gImgTunnel.Create(256, 256, 1, 1), 1);
	CImage32 big, bigSrc;
	ASSERT_EQ(big.Create(256, 256), 1);
	ASSERT_EQ(bigSrc.Create(256, 256), 1);
	EXPECT_EQ(gImgTunnel.Apply(&big, &bigSrc, 5, 5), 1);
}

TEST_F(ImgEffectTest, TunnelAtAPlaceSkipsWhatFallsOutside)
{
	CImage32 small;
	ASSERT_EQ(small.Create(30, 20), 1);
	Fill(small, BACK);
	// Places the tunnel so that its centre, (80, 60), falls on pixel (10, 10) of the small image.
	gImgTunnel.ApplyAt(&small, -70, -50, &src, 0, 0, 0, 0);
	for (int y = 0; y < 20; ++y)
		for (int x = 0; x < 30; ++x) {
			int depth, angle;
			TunnelEntry(x + 70, y + 50, &depth, &angle);
			ASSERT_EQ(At(small, x, y), At(src, depth % EFFECT_W, angle % EFFECT_H)) << x << "," << y;
		}
	Fill(dst, BACK);
	gImgTunnel.ApplyAt(&dst, 0, 0, &small, 10, 5, 3, 0);
	ExpectImage(
		[&](int x, int y) {
			int depth, angle;
			TunnelEntry(x, y, &depth, &angle);
			// Coordinates wrap by the tunnel's size, not the source's, and then move by the source
			// origin. Depth 32 gives 10 + 35 = 45, past the 30 columns, so that pixel is skipped.
			const int sx = 10 + (depth + 3) % EFFECT_W, sy = 5 + angle % EFFECT_H;
			return sx < 30 && sy < 20 ? At(small, sx, sy) : BACK;
		},
		"at");
}

TEST_F(ImgEffectTest, DisplaceByMapShiftsDiagonally)
{
	CImage8 map;
	ASSERT_EQ(map.Create(100, 120), 1);
	for (int y = 0; y < 120; ++y)
		for (int x = 0; x < 100; ++x) map.GetLine((uint32_t)y)[x] = (uint8_t)(x * 5 + y);
	DisplaceByMap(&dst, &src, &map, 9);
	ExpectImage(
		[&](int x, int y) {
			if (x >= 100) return BACK;
			// A map value of 128 means no shift; 0 gives 9 and 255 gives -8, as the division
			// truncates. The cast repeats the wrap of the stored byte.
			const int k = 9 * (128 - (uint8_t)(x * 5 + y)) / 128;
			return SrcOr(x + k, y + k, BACK);
		},
		"displace");
}

}  // namespace
