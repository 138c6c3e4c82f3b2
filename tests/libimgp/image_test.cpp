/*
 * Checks how images take their bits from the memory pool, how they address rows and pixels, and
 * how a copy is clipped. Creation is tried with good and refused depths and sizes, and pool usage
 * is measured around it to see what is taken and given back. The address tests fix which positions
 * just past the end still give a pointer. The clipping test runs a table of points and rectangles
 * through one call and compares the values it rewrites.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "libimgp/image.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/imagetest.h"

namespace {

TEST_F(ImageTest, ScreenSizedImageIsZeroedAlignedAndContiguous)
{
	CImage32 img;
	ASSERT_EQ(img.Create(160, 120), 1);
	EXPECT_EQ(img.GetWidth(), 160);
	EXPECT_EQ(img.GetHeight(), 120u);
	EXPECT_EQ(img.GetBpp(), 32u);
	EXPECT_EQ(img.GetPitch(), 640);
	EXPECT_EQ(img.GetSize(), 76800u);
	EXPECT_EQ(img.GetPixelNum(), 19200u);
	EXPECT_EQ((uintptr_t)img.GetBits() % 8, 0u);
	// Row 120 is included on purpose: the address one past the last row is valid as an end
	// pointer, here 76800 bytes in.
	for (uint32_t y = 0; y <= 120; ++y) EXPECT_EQ(img.GetLine(y), img.GetBits() + y * 640) << y;
	for (uint32_t p : Pixels(img)) ASSERT_EQ(p, 0u);
}

TEST_F(ImageTest, DepthDecidesPitchAndPixelCount)
{
	// Rows are packed without padding, so 10 pixels of 24 bits take 30 bytes, not 32. A refused
	// depth leaves pitch and size at 0.
	struct {
		uint32_t bpp;
		int result;
		int32_t pitch;
	} cases[] = {{8, 1, 10}, {16, 1, 20}, {24, 1, 30}, {32, 1, 40}, {12, 0, 0}, {15, 0, 0}, {0, 0, 0}, {64, 0, 0}};
	for (auto c : cases) {
		CImage img;
		EXPECT_EQ(img.Create(10, 3, c.bpp), c.result) << c.bpp;
		EXPECT_EQ(img.GetPitch(), c.pitch) << c.bpp;
		EXPECT_EQ(img.GetSize(), (uint32_t)c.pitch * 3) << c.bpp;
	}
	CImage8 i8;
	CImage16 i16;
	CImage32 i32;
	ASSERT_EQ(i8.Create(10, 3), 1);
	ASSERT_EQ(i16.Create(10, 3), 1);
	ASSERT_EQ(i32.Create(10, 3), 1);
	EXPECT_EQ(i8.GetPixelNum(), 30u);
	EXPECT_EQ(i16.GetPixelNum(), 30u);
	EXPECT_EQ(i32.GetPixelNum(), 30u);
	EXPECT_EQ(i16.GetBpp(), 16u);
}

TEST_F(ImageTest, RefusedCreateLeavesALiveImageAsItWas)
{
	CImage img;
	ASSERT_EQ(img.Create(4, 2, 32), 1);
	uint8_t* pBits = img.GetBits();
	// Usage is read after the good Create, so an equal figure later shows that the refused ones
	// kept nothing.
	const uint32_t nUsed = PoolUsed();
	EXPECT_EQ(img.Create(8, 8, 12), 0);
	EXPECT_EQ(img.Create(-1, 8, 32), 0);
	EXPECT_EQ(img.GetBits(), pBits);
	EXPECT_EQ(img.GetWidth(), 4);
	EXPECT_EQ(img.GetHeight(), 2u);
	EXPECT_EQ(img.GetBpp(), 32u);
	EXPECT_EQ(PoolUsed(), nUsed);
}

TEST_F(ImageTest, PoolExhaustionFailsTheCreate)
{
	CAssertCapture asserts;
	CImage32 img;
	// Asks for 4000 * 4000 * 4 = 64,000,000 bytes, more than the pool can give. The image must
	// stay empty, with no bits and no pixels.
	EXPECT_EQ(img.Create(4000, 4000), 0);
	EXPECT_EQ(img.GetBits(), nullptr);
	EXPECT_EQ(img.GetPixelNum(), 0u);
	EXPECT_TRUE(asserts.Has("!\"空きメモリー領域がなかった \""));
}

TEST_F(ImageTest, BlocksComeFromTheCurrentPoolAndReleaseReturnsThem)
{
	const uint32_t nBefore = PoolUsed();
	CImage32 img;
	ASSERT_EQ(img.Create(16, 16), 1);
	// The cost of one image is measured, not computed, so the test doesn't depend on what the pool
	// adds to a block.
	const uint32_t nOne = PoolUsed() - nBefore;
	EXPECT_GT(nOne, 0u);
	ASSERT_EQ(img.Create(16, 16), 1);  // the first blocks stay in the pool
	EXPECT_EQ(PoolUsed() - nBefore, 2 * nOne);
	// Release gives back the blocks of the latest Create, so usage falls from two shares to one.
	img.Release();
	EXPECT_EQ(PoolUsed() - nBefore, nOne);
	EXPECT_EQ(img.GetBits(), nullptr);
	EXPECT_EQ(img.GetWidth(), 0);
	EXPECT_EQ(img.GetHeight(), 0u);
	EXPECT_EQ(img.GetPixelNum(), 0u);
	EXPECT_EQ(img.GetLine(0), nullptr);
	img.Release();  // an empty image has nothing to free
	EXPECT_EQ(PoolUsed() - nBefore, nOne);
}

TEST_F(ImageTest, EmptyImageHasNoRowsAndNoSize)
{
	CImage32 img;
	EXPECT_EQ(img.GetBits(), nullptr);
	EXPECT_EQ(img.GetSize(), 0u);
	EXPECT_EQ(img.GetLine(0), nullptr);
	EXPECT_EQ(img.GetPixelAddress(0, 0), nullptr);
	// Nothing is expected of the result; the call just has to return without writing through the
	// null bits.
	img.Clear();
}

TEST_F(ImageTest, RowAndPixelAddressesStopPastTheImage)
{
	CImage img;
	ASSERT_EQ(img.Create(5, 4, 16), 1);
	uint8_t* pBits = img.GetBits();
	EXPECT_EQ(img.GetLine(4), pBits + img.GetSize());
	EXPECT_EQ(img.GetLine(5), nullptr);
	EXPECT_EQ(img.GetLine((uint32_t)-1), nullptr);
	EXPECT_EQ(img.GetPixelAddress(3, 2), pBits + 2 * 10 + 3 * 2);
	// A column equal to the width is accepted and gives the start of the next row, 5 * 2 = 10
	// bytes in; one further gives null.
	EXPECT_EQ(img.GetPixelAddress(5, 0), pBits + 10);
	EXPECT_EQ(img.GetPixelAddress(6, 0), nullptr);
	EXPECT_EQ(img.GetPixelAddress(0, 5), nullptr);
}

TEST_F(ImageTest, ClearZeroesEveryByte)
{
	CImage32 img;
	ASSERT_EQ(img.Create(7, 3), 1);
	// Create already zeroes the bits, so they are filled first to give Clear something to do.
	Fill(img, 0xFFFFFFFF);
	img.Clear();
	for (uint32_t p : Pixels(img)) EXPECT_EQ(p, 0u);
}

TEST_F(ImageTest, ClipBltCutsThePointAndTheRectangle)
{
	CImage32 dst, src;
	ASSERT_EQ(dst.Create(160, 120), 1);
	ASSERT_EQ(src.Create(32, 32), 1);
	// A cut on the left or top moves the point to 0 and the rectangle's edge by the same amount: x
	// of -4 becomes 0 and left becomes 4. A negative rectangle edge is raised to 0 without moving
	// the point. Success doesn't promise pixels: "wholly left" returns 1 with left 20 past right
	// 16, so a caller must cope with an empty rectangle.
	struct {
		const char* name;
		int32_t x, y;
		CImgRect rc;
		int result;
		int32_t outX, outY;
		CImgRect outRc;
	} cases[] = {
		{"inside", 10, 20, {0, 0, 16, 16}, 1, 10, 20, {0, 0, 16, 16}},
		{"left edge", -4, 0, {0, 0, 16, 16}, 1, 0, 0, {4, 0, 16, 16}},
		{"top edge", 0, -5, {0, 0, 16, 16}, 1, 0, 0, {0, 5, 16, 16}},
		{"right edge", 156, 0, {0, 0, 16, 16}, 1, 156, 0, {0, 0, 4, 16}},
		{"bottom edge", 0, 117, {0, 0, 16, 16}, 1, 0, 117, {0, 0, 16, 3}},
		{"at the width", 160, 0, {0, 0, 16, 16}, 0, 160, 0, {0, 0, 16, 16}},
		{"at the height", 0, 120, {0, 0, 16, 16}, 0, 0, 120, {0, 0, 16, 16}},
		{"past the source", 0, 0, {20, 24, 40, 48}, 1, 0, 0, {20, 24, 32, 32}},
		{"negative left", 5, 6, {-3, -2, 8, 8}, 1, 5, 6, {0, 0, 8, 8}},
		{"wholly left", -20, 0, {0, 0, 16, 16}, 1, 0, 0, {20, 0, 16, 16}},
		{"wholly above", 0, -16, {0, 0, 16, 16}, 1, 0, 0, {0, 16, 16, 16}},
		{"right below zero", 0, 0, {-10, 0, -2, 16}, 0, 0, 0, {0, 0, -2, 16}},
	};
	for (auto c : cases) {
		// The call rewrites the point and rectangle through pointers, so it gets copies. They are
		// compared after a refusal too, since "right below zero" still has its left edge raised.
		int32_t x = c.x, y = c.y;
		CImgRect rc = c.rc;
		EXPECT_EQ(dst.ClipBlt(&x, &y, &src, &rc), c.result) << c.name;
		EXPECT_EQ(x, c.outX) << c.name;
		EXPECT_EQ(y, c.outY) << c.name;
		EXPECT_EQ(rc.left, c.outRc.left) << c.name;
		EXPECT_EQ(rc.top, c.outRc.top) << c.name;
		EXPECT_EQ(rc.right, c.outRc.right) << c.name;
		EXPECT_EQ(rc.bottom, c.outRc.bottom) << c.name;
	}
}

}  // namespace
