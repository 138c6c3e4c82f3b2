/*
 * Checks an image of fixed size and depth that is filled from BMP files and written back out. Most
 * cases build a BMP in memory, write it to a scratch directory, load it into an image made by
 * Create, and compare single pixels, palette bytes or both. Create comes first because it sets the
 * size and depth the picture is fitted to. A failed load has to return 0 and leave the checked
 * pixels and palette bytes as they were. Messages are compared as exact text, so the capture
 * object has to exist before the load.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "libimgp/dibimage.h"
#include "platform/bitmap.h"
#include "platform/littleendian.h"
#include "tests/fixtures/bmpfile.h"
#include "tests/fixtures/debugcapture.h"
#include "tests/fixtures/kerneltest.h"
#include "tests/fixtures/scratchdir.h"

namespace {

using DibImageTest = KernelTest;

// Here x counts whole pixels, so this suits 32-bit images only; neither coordinate is checked.
uint32_t Px32(const CDibImage& img, int x, int y) { return reinterpret_cast<const uint32_t*>(img.GetLine((uint32_t)y))[x]; }

TEST_F(DibImageTest, CreateLaysOutPaddedTopDownRows)
{
	CDibImage present;
	// A row is 160 * 4 = 640 bytes, and 120 of them make 76800.
	ASSERT_EQ(present.Create(160, 120, 32), 1);
	EXPECT_EQ(present.GetPitch(), 640);
	EXPECT_EQ(present.GetSize(), 76800u);
	EXPECT_EQ(present.GetPalette(), nullptr);

	CDibImage small;
	ASSERT_EQ(small.Create(10, 2, 8), 1);
	EXPECT_EQ(small.GetPitch(), 12);
	EXPECT_EQ(small.GetLine(1) - small.GetLine(0), 12);
	ASSERT_NE(small.GetPalette(), nullptr);
	for (int i = 0; i < 1024; ++i) ASSERT_EQ(small.GetPalette()[i], 0);

	// The unsupported depth is refused before the existing bitmap is given up.
	EXPECT_EQ(small.Create(10, 2, 15), 0);
	EXPECT_EQ(small.GetPitch(), 12);  // unchanged
}

TEST_F(DibImageTest, LoadsEveryDepthIntoA32BitImageWithTopByteZero)
{
	CScratchDir dir("dibimage");
	const uint32_t green = 0x0000FF00;
	// Palette entry i of the built file has red i, green 2i and blue 3i, so index 1 reads back as
	// 0x010203.
	struct Case { int bpp; uint32_t (*pixel)(int, int); uint32_t expect00; uint32_t expect10; } cases[] = {
		{1, [](int x, int) { return (uint32_t)(x & 1); }, 0x000000, 0x010203},
		{4, [](int x, int) { return (uint32_t)(x % 16); }, 0x000000, 0x010203},
		{8, [](int x, int) { return (uint32_t)(x + 100); }, 0x64C8FF & 0xFFFFFF, 0x65CAFF & 0xFFFFFF},
		{24, [](int x, int) { return x ? 0x123456u : 0x0000FF00u; }, green, 0x123456},
		{32, [](int x, int) { return x ? 0x123456u : 0x0000FF00u; }, green, 0x123456},
	};
	for (const Case& c : cases) {
		const std::string path = WriteFile("p.bmp", MakeBmp(16, 8, c.bpp, c.pixel));
		CDibImage img;
		// The image has the picture's own size, so pixels map one to one and no stretching enters
		// the comparison.
		ASSERT_EQ(img.Create(16, 8, 32), 1);
		ASSERT_EQ(img.LoadBmp(path.c_str()), 1) << c.bpp;
		if (c.bpp == 8) {
			// index 100: red 100, green 200, blue 300 & 0xFF
			EXPECT_EQ(Px32(img, 0, 0), (100u << 16) | (200u << 8) | (300u & 0xFF)) << c.bpp;
		} else {
			EXPECT_EQ(Px32(img, 0, 0), c.expect00) << c.bpp;
			EXPECT_EQ(Px32(img, 1, 0), c.expect10) << c.bpp;
		}
		EXPECT_EQ(Px32(img, 1, 7) >> 24, 0u) << c.bpp;
	}
}

TEST_F(DibImageTest, PictureIsStretchedOverTheWholeImage)
{
	CScratchDir dir("dibimage");
	// Each pixel holds its own coordinates. Columns are doubled and rows repeated four times, so
	// (2, 4) reads source (1, 1) and (255, 255) reads (127, 63), with no blending between
	// neighbours.
	const std::string path = WriteFile("s.bmp", MakeBmp(128, 64, 24, [](int x, int y) { return (uint32_t)((y << 8) | x); }));
	CDibImage text;
	ASSERT_EQ(text.Create(256, 256, 32), 1);
	ASSERT_EQ(text.LoadBmp(path.c_str()), 1);
	EXPECT_EQ(Px32(text, 0, 0), 0u);
	EXPECT_EQ(Px32(text, 1, 3), 0u);
	EXPECT_EQ(Px32(text, 2, 4), (1u << 8) | 1u);
	EXPECT_EQ(Px32(text, 255, 255), (63u << 8) | 127u);
}

TEST_F(DibImageTest, EightBitImageTakesOnlyPalettedPicturesOfItsDepth)
{
	CScratchDir dir("dibimage");
	CDebugCapture debug;
	CDibImage load;
	ASSERT_EQ(load.Create(8, 8, 8), 1);
	// The marker values 0xEE and 77 tell bytes that were kept from bytes that were rewritten.
	for (int i = 0; i < 1024; ++i) load.GetPalette()[i] = 0xEE;
	load.GetBits()[0] = 77;

	const std::string deep = WriteFile("d.bmp", MakeBmp(8, 8, 24, [](int, int) { return 0x112233u; }));
	EXPECT_EQ(load.LoadBmp(deep.c_str()), 0);
	EXPECT_EQ(debug.Text(), "d.bmp has 24 bits per pixel; an 8-bit image takes 1, 4 or 8\n");
	EXPECT_EQ(load.GetBits()[0], 77);
	EXPECT_EQ(load.GetPalette()[0], 0xEE);

	const std::string four = WriteFile("f.bmp", MakeBmp(8, 8, 4, [](int x, int) { return (uint32_t)x; }));
	// A 4-bit file replaces 16 palette entries and its indices are stored unchanged. Entries are
	// four bytes in the order blue, green, red, so byte 2 is red.
	ASSERT_EQ(load.LoadBmp(four.c_str()), 1);
	EXPECT_EQ(load.GetBits()[3], 3);
	EXPECT_EQ(load.GetPalette()[4 * 15 + 2], 15);    // entry 15 red
	EXPECT_EQ(load.GetPalette()[4 * 16], 0xEE);      // entry 16 kept
	EXPECT_EQ(load.GetBitmap()->aColors[15][1], 30);  // the bitmap's colour table follows

	// A short colour table: the entries the file lacks become 0.
	const std::string shortTable = WriteFile("t.bmp", MakeBmp(8, 8, 8, [](int, int) { return 1u; }, 2));
	// Unlike the 4-bit load, this one replaces the table to its end: entry 255 goes from 0xEE to
	// 0.
	ASSERT_EQ(load.LoadBmp(shortTable.c_str()), 1);
	EXPECT_EQ(load.GetPalette()[4 * 1 + 2], 1);
	EXPECT_EQ(load.GetPalette()[4 * 2 + 2], 0);
	EXPECT_EQ(load.GetPalette()[4 * 255], 0);
}

TEST_F(DibImageTest, MissingOrDamagedFileShowsTheBoxOnceAndChangesNothing)
{
	CScratchDir dir("dibimage");
	std::vector<uint8_t> good = MakeBmp(8, 8, 24, [](int, int) { return 0x445566u; });
	// The pixels alone need 8 * 24 = 192 bytes, so a file of 100 bytes is short of pixel data.
	std::vector<uint8_t> truncated(good.begin(), good.begin() + 100);
	std::vector<uint8_t> badMagic = good;
	badMagic[0] = 'X';
	std::vector<uint8_t> hugeSide = good;
	// Bytes 18 to 21 of a BMP hold the width. At this value a row size computed in 32 bits would
	// overflow.
	WriteLe32(&hugeSide[18], 0x7FFFFFFF);
	const std::string missing = "nothing.bmp";
	const std::string names[] = {missing, WriteFile("a.bmp", truncated), WriteFile("b.bmp", badMagic),
		WriteFile("c.bmp", hugeSide)};
	for (const std::string& name : names) {
		// A new capture for each name makes the exact comparison below also prove that the message
		// came once.
		CDebugCapture debug;
		CDibImage img;
		ASSERT_EQ(img.Create(8, 8, 32), 1);
		EXPECT_EQ(img.LoadBmp(name.c_str()), 0) << name;
		EXPECT_EQ(debug.Text(), "[qzDIB-ERROR] " + name + "が開けません\n") << name;
		EXPECT_EQ(Px32(img, 0, 0), 0u);
	}
}

TEST_F(DibImageTest, SavedBmpLoadsBackTheSamePixels)
{
	CScratchDir dir("dibimage");
	CDibImage img;
	ASSERT_EQ(img.Create(5, 3, 32), 1);
	// The values are distinct and leave the top byte 0, which a loaded 32-bit image has as well.
	for (int y = 0; y < 3; ++y)
		for (int x = 0; x < 5; ++x) reinterpret_cast<uint32_t*>(img.GetLine((uint32_t)y))[x] = (uint32_t)(y * 16 + x);
	const std::string path = "out.bmp";
	ASSERT_EQ(img.SaveBmp(path.c_str()), 1);
	CDibImage back;
	ASSERT_EQ(back.Create(5, 3, 32), 1);
	ASSERT_EQ(back.LoadBmp(path.c_str()), 1);
	for (int y = 0; y < 3; ++y)
		for (int x = 0; x < 5; ++x) EXPECT_EQ(Px32(back, x, y), (uint32_t)(y * 16 + x));
	EXPECT_EQ(img.SaveBmp("no/such/dir.bmp"), 0);
}

}  // namespace
