/*
 * Checks the pixel copies between images of one depth, the conversion from 32 to 16 bits, the
 * copies out of a bottom-up 8-bit picture, and the palette's index limits. The copies share two
 * rules that the tests probe from both sides: only the area common to both images changes, and an
 * unsuitable image is refused with 0 and left alone. PictureTest builds the picture that its two
 * tests read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "libimgp/copypixels.h"
#include "libimgp/image.h"
#include "libimgp/imgpalette.h"
#include "tests/fixtures/imagetest.h"

namespace {

TEST_F(ImageTest, PictureIntoASmallerBankTakesTheTopLeft)
{
	CImage32 picture, bank;
	ASSERT_EQ(picture.Create(256, 256), 1);
	ASSERT_EQ(bank.Create(160, 120), 1);
	Number(picture, 0x1000000);
	EXPECT_EQ(CopyPixels32(&picture, &bank), 1);
	for (int y = 0; y < 120; ++y)
		for (int x = 0; x < 160; ++x) ASSERT_EQ(At(bank, x, y), At(picture, x, y)) << x << "," << y;
	Fill(bank, 5);
	EXPECT_EQ(CopyPixelsTo32(&bank, &picture), 1);
	// The last copied pixel is 5, while its right neighbour and the first row below keep their
	// numbers. The images differ in width, so the copy has to step through each by its own row
	// length.
	EXPECT_EQ(At(picture, 159, 119), 5u);
	EXPECT_EQ(At(picture, 160, 119), 0x1000000u + 119 * 256 + 160);
	EXPECT_EQ(At(picture, 0, 120), 0x1000000u + 120 * 256);
}

// The copy into the present image also tells which rows changed.
TEST_F(ImageTest, ChangedPixelsCopyTellsTheRowsThatDiffered)
{
	CImage32 screen, shown;
	ASSERT_EQ(screen.Create(160, 120), 1);
	ASSERT_EQ(shown.Create(160, 120), 1);
	Number(screen, 0);
	int nTop = -1, nBottom = -1;
	EXPECT_EQ(CopyChangedPixelsTo32(&screen, &shown, &nTop, &nBottom), 1);
	EXPECT_EQ(nTop, 0);
	EXPECT_EQ(nBottom, 120);
	EXPECT_EQ(At(shown, 159, 119), At(screen, 159, 119));
	EXPECT_EQ(CopyChangedPixelsTo32(&screen, &shown, &nTop, &nBottom), 1);
	// Rows are told as a range whose end is exclusive, so equal values mean that nothing changed.
	EXPECT_EQ(nTop, nBottom);
	At(screen, 159, 119) ^= 1;  // the last pixel
	EXPECT_EQ(CopyChangedPixelsTo32(&screen, &shown, &nTop, &nBottom), 1);
	EXPECT_EQ(nTop, 119);
	EXPECT_EQ(nBottom, 120);
	EXPECT_EQ(At(shown, 159, 119), At(screen, 159, 119));
	At(screen, 0, 5) ^= 1;  // two rows apart
	At(screen, 80, 70) ^= 1;
	EXPECT_EQ(CopyChangedPixelsTo32(&screen, &shown, &nTop, &nBottom), 1);
	// One range spans both changes, rows 5 and 70, and takes in the unchanged rows between them.
	EXPECT_EQ(nTop, 5);
	EXPECT_EQ(nBottom, 71);
	EXPECT_EQ(At(shown, 80, 70), At(screen, 80, 70));
	CImage i8;
	ASSERT_EQ(i8.Create(160, 120, 8), 1);
	// The outputs still hold 5 and 71 from the call before, so equal values show that a refusal
	// also sets an empty range.
	EXPECT_EQ(CopyChangedPixelsTo32(&i8, &shown, &nTop, &nBottom), 0);
	EXPECT_EQ(nTop, nBottom);
}

TEST_F(ImageTest, CopiesRefuseImagesOfAnotherDepth)
{
	// Sources are 6 x 3 and destinations 3 x 6, so each copy is cut in both directions.
	CImage i8a, i8b, i16a, i16b, i32a, i32b, empty;
	ASSERT_EQ(i8a.Create(6, 3, 8), 1);
	ASSERT_EQ(i8b.Create(3, 6, 8), 1);
	ASSERT_EQ(i16a.Create(6, 3, 16), 1);
	ASSERT_EQ(i16b.Create(3, 6, 16), 1);
	ASSERT_EQ(i32a.Create(6, 3, 32), 1);
	ASSERT_EQ(i32b.Create(3, 6, 32), 1);
	typedef int (*Copy)(const CImage*, CImage*);
	struct {
		const char* name;
		Copy copy;
		const CImage* src;
		CImage* dst;
		int result;
	} cases[] = {
		{"8", CopyPixels8, &i8a, &i8b, 1},
		{"8 into 32", CopyPixels8, &i8a, &i32b, 0},
		{"8 from 32", CopyPixels8, &i32a, &i8b, 0},
		{"to 8", CopyPixelsTo8, &i8a, &i8b, 1},
		{"to 8 from 32", CopyPixelsTo8, &i32a, &i8b, 0},
		{"to 16", CopyPixelsTo16, &i16a, &i16b, 1},
		{"to 16 from 8", CopyPixelsTo16, &i8a, &i16b, 0},
		{"32", CopyPixels32, &i32a, &i32b, 1},
		{"32 into 8", CopyPixels32, &i32a, &i8b, 0},
		{"32 into 16", CopyPixels32, &i32a, &i16b, 0},
		{"to 32", CopyPixelsTo32, &i32a, &i32b, 1},
		{"to 32 from 8", CopyPixelsTo32, &i8a, &i32b, 0},
		{"to 32 from 16", CopyPixelsTo32, &i16a, &i32b, 0},
		{"from an empty image", CopyPixels32, &empty, &i32b, 0},
		{"into an empty image", CopyPixelsTo32, &i32a, &empty, 0},
		{"from nothing", CopyPixels8, nullptr, &i8b, 0},
		{"into nothing", CopyPixels8, &i8a, nullptr, 0},
	};
	for (auto c : cases) {
		for (CImage* p : {&i8a, &i8b, &i16a, &i16b, &i32a, &i32b}) {
			// Each case starts afresh: the source holds 0x5A and the other images 0, so a 0x5A in
			// the destination can only have been copied.
			memset(p->GetBits(), p == c.src ? 0x5A : 0, p->GetSize());
		}
		EXPECT_EQ(c.copy(c.src, c.dst), c.result) << c.name;
		if (c.dst == nullptr || c.dst->GetBits() == nullptr) continue;
		// The common area is 3 x 3 pixels: the first row's 3 pixels changed or not.
		const uint8_t nExpected = c.result ? 0x5A : 0;
		EXPECT_EQ(c.dst->GetLine(0)[0], nExpected) << c.name;
		// This is the last byte of the third pixel in the last common row: byte 2 at 8 bits, 5 at
		// 16 and 11 at 32.
		EXPECT_EQ(c.dst->GetLine(2)[3 * c.dst->GetBpp() / 8 - 1], nExpected) << c.name;
		EXPECT_EQ(c.dst->GetLine(3)[0], 0) << c.name;  // below the common area
	}
}

TEST_F(ImageTest, ConversionTo16BitsKeepsTheTopFiveBits)
{
	CImage32 src;
	CImage16 dst;
	ASSERT_EQ(src.Create(3, 2), 1);
	ASSERT_EQ(dst.Create(2, 3), 1);
	At(src, 0, 0) = 0xFF8040;
	At(src, 1, 0) = 0x07070F;
	At(src, 0, 1) = 0xFFFFFFFF;
	At(src, 1, 1) = 0x00F800;
	EXPECT_EQ(Convert32To16(&src, &dst), 1);
	const uint16_t* p0 = (const uint16_t*)dst.GetLine(0);
	const uint16_t* p1 = (const uint16_t*)dst.GetLine(1);
	// Each channel loses its low three bits: 0xFF, 0x80 and 0x40 become 31, 16 and 8, with red
	// highest. The top bit stays clear, even for 0xFFFFFFFF.
	EXPECT_EQ(p0[0], (31 << 10) | (16 << 5) | 8);
	EXPECT_EQ(p0[1], 1);
	EXPECT_EQ(p1[0], 0x7FFF);
	EXPECT_EQ(p1[1], 31 << 5);
	EXPECT_EQ(((const uint16_t*)dst.GetLine(2))[0], 0);
	CImage32 other;
	ASSERT_EQ(other.Create(2, 2), 1);
	EXPECT_EQ(Convert32To16(&src, &other), 0);
	EXPECT_EQ(Convert32To16(&dst, &dst), 0);
	EXPECT_EQ(Convert32To16(nullptr, &dst), 0);
}

class PictureTest : public ImageTest {
protected:
	void SetUp() override
	{
		ImageTest::SetUp();
		// 3 x 4 bottom-up rows of 4 bytes: row r holds 10 r, 10 r + 1, 10 r + 2.
		for (int r = 0; r < 4; ++r)
			for (int x = 0; x < 4; ++x) bits[r * 4 + x] = (uint8_t)(x < 3 ? 10 * r + x : 0xEE);
		// The picture points into the fixture's own array. Its pitch of 4 exceeds the width of 3,
		// and the 0xEE in each row's spare byte would show up if a copy ran past the width.
		picture.pBits = bits;
		picture.nWidth = 3;
		picture.nHeight = 4;
		picture.nPitch = 4;
		for (int i = 0; i < 256; ++i) {
			picture.aPalette[i][0] = (uint8_t)i;  // red
			picture.aPalette[i][1] = (uint8_t)(i + 1);
			picture.aPalette[i][2] = (uint8_t)(i + 2);
			picture.aPalette[i][3] = 0x99;
		}
	}
	uint8_t bits[16];
	Picture8 picture;
};

TEST_F(PictureTest, RowsAreTurnedOverWithinTheSmallerHeight)
{
	CImage8 img;
	ASSERT_EQ(img.Create(5, 3), 1);
	EXPECT_EQ(CopyPicture8(&picture, &img), 1);
	// Three of the four stored rows fit, and the copy takes the first three, turned over: stored
	// row 2 comes out on top and row 3 is left out. Columns 3 and 4 lie beyond the picture and
	// stay 0.
	const uint8_t expected[3][5] = {{20, 21, 22, 0, 0}, {10, 11, 12, 0, 0}, {0, 1, 2, 0, 0}};
	for (uint32_t y = 0; y < 3; ++y)
		for (uint32_t x = 0; x < 5; ++x) EXPECT_EQ(img.GetLine(y)[x], expected[y][x]) << x << "," << y;
}

TEST_F(PictureTest, ColoursComeFromThePictureFromRedToBlue)
{
	CImage32 img;
	ASSERT_EQ(img.Create(2, 5), 1);
	EXPECT_EQ(CopyPicture8To32(&picture, &img), 1);
	// All four rows fit here, so stored row 3 is on top. Index 30 has the colours 30, 31 and 32;
	// the palette's fourth byte, 0x99, does not reach the pixel.
	EXPECT_EQ(At(img, 0, 0), 0x1E1F20u);  // picture row 3, index 30
	EXPECT_EQ(At(img, 1, 3), 0x010203u);  // picture row 0, index 1
	EXPECT_EQ(At(img, 0, 4), 0u);
	CImage8 img8;
	ASSERT_EQ(img8.Create(2, 2), 1);
	EXPECT_EQ(CopyPicture8To32(&picture, &img8), 0);
	EXPECT_EQ(CopyPicture8(&picture, &img), 0);
	// A picture without pixels is refused, even though its size is still set.
	picture.pBits = nullptr;
	EXPECT_EQ(CopyPicture8(&picture, &img8), 0);
}

TEST(ImgPaletteTest, StartsGreyAndGuardsItsIndex)
{
	CImgPalette pal;
	uint8_t e[4] = {1, 1, 1, 1};
	EXPECT_EQ(pal.GetEntry(200, e), 1);
	EXPECT_EQ(e[0], 200);
	EXPECT_EQ(e[1], 200);
	EXPECT_EQ(e[2], 200);
	EXPECT_EQ(e[3], 0);
	const uint8_t bgr[4] = {10, 20, 30, 40};
	EXPECT_EQ(pal.SetEntry(255, bgr), 1);
	EXPECT_EQ(pal.GetEntry(255, e), 1);
	// All four bytes come back as stored, the fourth included. Valid indices run from 0 to 255,
	// and those on either side are refused.
	EXPECT_EQ(memcmp(e, bgr, 4), 0);
	EXPECT_EQ(pal.SetEntry(256, bgr), 0);
	EXPECT_EQ(pal.SetEntry(-1, bgr), 0);
	EXPECT_EQ(pal.GetEntry(256, e), 0);
	EXPECT_EQ(pal.GetEntry(-1, e), 0);
}

}  // namespace
