/*
 * Checks the numbered picture banks: 32-bit ones, and 8-bit ones that carry a palette. Tests write
 * small BMP files or take samples, load them, and compare the pixels of the bank. The banks are
 * reached through free functions and a number, not through an object, and several tests count on
 * banks they did not load being blank. Messages about failed loads are read through CDebugCapture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "libimgp/blendop.h"
#include "libimgp/blit8.h"
#include "libimgp/image.h"
#include "system/texturebank.h"
#include "tests/fixtures/bmpfile.h"
#include "tests/fixtures/debugcapture.h"
#include "tests/fixtures/imagetest.h"
#include "tests/fixtures/samplefiles.h"
#include "tests/fixtures/scratchdir.h"

namespace {

// The kernel's banks over pictures written into a scratch folder.
class TextureBankTest : public ImageTest {
protected:
	static uint8_t At8(const CImage8& img, int x, int y) { return img.GetLine((uint32_t)y)[x]; }
	// Tests the whole 32-bit value, so a pixel with nothing but its top byte set is not blank
	// either.
	static bool IsBlank(const CImage32& img)
	{
		for (uint32_t p : Pixels(img))
			if (p != 0) return false;
		return true;
	}
	CScratchDir dir{"texturebank"};
};

TEST_F(TextureBankTest, PictureIsStretchedOverTheWholeBank)
{
	// Four different colours, each of which covers a square of 128 by 128 in the bank. The edge
	// therefore lies between 127 and 128.
	const uint32_t colors[2][2] = {{0x112233, 0x445566}, {0x778899, SPRITE_KEY}};
	const std::string path =
		WriteFile("q.bmp", MakeBmp(2, 2, 24, [&](int x, int y) { return colors[y][x]; }));
	ASSERT_EQ(LoadTexture(3, path.c_str()), 1);
	const CImage32& bank = *GetTexture(3);
	EXPECT_EQ(At(bank, 0, 0), 0x112233u);
	EXPECT_EQ(At(bank, 127, 127), 0x112233u);
	EXPECT_EQ(At(bank, 128, 0), 0x445566u);
	EXPECT_EQ(At(bank, 0, 128), 0x778899u);
	EXPECT_EQ(At(bank, 255, 255), SPRITE_KEY);
	// Neighbours and both ends stay blank, so the load went to bank 3 alone.
	for (int n : {0, 2, 4, 9}) EXPECT_TRUE(IsBlank(*GetTexture(n))) << n;
}

TEST_F(TextureBankTest, BankNumbersAreCheckedAtBothEnds)
{
	const std::string path = WriteFile("w.bmp", MakeBmp(4, 4, 24, [](int, int) { return 0xFFFFFFu; }));
	const std::string path8 = WriteFile("w8.bmp", MakeBmp(4, 4, 8, [](int, int) { return 7u; }));
	// Valid numbers run from 0 to 9 here and from 0 to 4 for the 8-bit banks. Outside them a load
	// fails, while a getter falls back to bank 0.
	for (int n : {-1, INT_MIN, 10, 100}) {
		EXPECT_EQ(LoadTexture(n, path.c_str()), 0) << n;
		EXPECT_EQ(GetTexture(n), GetTexture(0)) << n;
	}
	for (int n : {-1, INT_MIN, 5, 100}) {
		EXPECT_EQ(LoadTexture8(n, path8.c_str()), 0) << n;
		EXPECT_EQ(GetTexture8(n), GetTexture8(0)) << n;
		EXPECT_EQ(GetPalette8(n), GetPalette8(0)) << n;
	}
	// Bank 0 is checked as well: a refused load must not follow the getters' fallback and write
	// there.
	for (int n = 0; n < TEXTURE_BANK_MAX; ++n) EXPECT_TRUE(IsBlank(*GetTexture(n))) << n;
	for (int n = 0; n < TEXTURE8_BANK_MAX; ++n) {
		EXPECT_EQ(At8(*GetTexture8(n), 1, 1), 0) << n;
		EXPECT_EQ(GetPalette8(n)[7], 0u) << n;
	}
	// The highest valid numbers have banks of their own and do not fall back.
	EXPECT_NE(GetTexture(9), GetTexture(0));
	EXPECT_NE(GetTexture8(4), GetTexture8(0));
}

TEST_F(TextureBankTest, EightBitPictureBringsItsIndicesAndPalette)
{
	uint32_t palette[256];
	// Red rises while green falls, so no two entries are equal. Entry 1, for example, is 0x01FE42.
	for (int i = 0; i < 256; ++i) palette[i] = 0x010000u * (uint32_t)i + 0x000100u * (uint32_t)(255 - i) + 0x42;
	const std::string path = WriteFile("p8.bmp", MakeBmp(16, 16, 8, [](int x, int y) { return (uint32_t)(x + 16 * y); },
		256, palette));
	ASSERT_EQ(LoadTexture8(4, path.c_str()), 1);
	EXPECT_EQ(At8(*GetTexture8(4), 0, 0), 0);
	EXPECT_EQ(At8(*GetTexture8(4), 255, 0), 15);
	// Each source pixel covers 16 by 16, so (16, 32) shows pixel (1, 2), whose index is 1 + 16*2 =
	// 33.
	EXPECT_EQ(At8(*GetTexture8(4), 16, 32), 1 + 16 * 2);
	for (int i = 0; i < 256; ++i) ASSERT_EQ(GetPalette8(4)[i], palette[i]) << i;
	EXPECT_EQ(GetPalette8(3)[255], 0u);
}

// Every write of an 8-bit bank, through a load, its palette or its pixels,
// is seen by the next draw from the bank kept expanded, as a paletted blit
// of the bank shows it.
TEST_F(TextureBankTest, EightBitDrawsShowEveryWriteOfTheBank)
{
	CImage32 screen, expected;
	ASSERT_EQ(screen.Create(160, 120), 1);
	ASSERT_EQ(expected.Create(160, 120), 1);
	// Draws the bank once through BltTexture8 and once through a direct paletted blit, and wants
	// identical pixels. A stale expanded copy would differ from the direct blit.
	const auto fExpectDrawn = [&](int nBank, const char* pAfter) {
		for (Pal8Rule nRule : {PAL8_KEY, PAL8_HALF, PAL8_ADD}) {
			// Indexed by the rule's value, so the entries must stay in the order of that enum.
			const CBlendOp* pOps[] = {nullptr, &g_BlendKey, &g_BlendHalf, &g_BlendAdd};
			// Both images start again from the same background for each rule, since the blended
			// rules mix with what is already there.
			Number(screen, 0x203040);
			Number(expected, 0x203040);
			// The bank sticks out on all four sides of the 160 by 120 image, so clipping is
			// compared too.
			EXPECT_EQ(BltTexture8(&screen, -8, -4, nBank, 0, 0, 256, 256, nRule), 1);
			BltPal8(&expected, -8, -4, 0, 0, 256, 256, GetTexture8(nBank), GetPalette8(nBank), pOps[nRule]);
			ASSERT_EQ(Pixels(screen), Pixels(expected)) << "after " << pAfter << ", bank " << nBank << " rule " << nRule;
		}
	};
	uint32_t palette[256];
	for (int i = 0; i < 256; ++i) palette[i] = 0x030201u * (uint32_t)i;
	palette[5] = SPRITE_KEY;
	const std::string first = WriteFile("d8.bmp", MakeBmp(16, 16, 8, [](int x, int y) { return (uint32_t)(x * y); },
		256, palette));
	const std::string second = WriteFile("e8.bmp", MakeBmp(16, 16, 8, [](int x, int y) { return (uint32_t)(x + y); },
		256, palette));
	ASSERT_EQ(LoadTexture8(2, first.c_str()), 1);
	fExpectDrawn(2, "a load");
	// The first picture has index 36 where x*y is 36, as at (6, 6), which lies inside the drawn
	// part.
	SetPalette8Color(2, 36, 0x00ABCDEF);
	SetPalette8Color(2, 5, 0x00102030);  // the key becomes a colour
	fExpectDrawn(2, "palette writes");
	// Falls on screen at (92, 96), after the offset of -8 and -4, so the change is visible in the
	// comparison.
	EditTexture8(2)->GetLine(100)[100] = 5;
	EditTexture8(2)->GetLine(255)[0] = 1;
	fExpectDrawn(2, "pixel writes");
	ASSERT_EQ(LoadTexture8(2, second.c_str()), 1);
	fExpectDrawn(2, "a second load");
	EditTexture8(-1)->GetLine(0)[0] = 1;  // out of range: bank 0's
	SetPalette8Color(7, 1, 0x00FFFFFF);
	EXPECT_EQ(GetTexture8(0)->GetLine(0)[0], 1);
	EXPECT_EQ(GetPalette8(0)[1], 0x00FFFFFFu);
	fExpectDrawn(7, "a write through a bank out of range");
}

TEST_F(TextureBankTest, FailedLoadLeavesTheBankAsItWas)
{
	const std::string good = WriteFile("g.bmp", MakeBmp(4, 4, 24, [](int, int) { return 0x123456u; }));
	const std::string good8 = WriteFile("g8.bmp", MakeBmp(4, 4, 8, [](int, int) { return 9u; }));
	ASSERT_EQ(LoadTexture(2, good.c_str()), 1);
	ASSERT_EQ(LoadTexture8(1, good8.c_str()), 1);
	// A blank palette holds 0 here. Asking for another value first makes the comparison at the end
	// meaningful.
	const uint32_t nColor9 = GetPalette8(1)[9];
	ASSERT_NE(nColor9, 0u);
	{
		CDebugCapture debug;
		EXPECT_EQ(LoadTexture(2, "missing.bmp"), 0);
		EXPECT_EQ(debug.Text(), "[qzDIB-ERROR] missing.bmpが開けません\n");
	}
	for (uint32_t p : Pixels(*GetTexture(2))) ASSERT_EQ(p, 0x123456u);
	// A picture too deep for an 8-bit bank is refused without a message box.
	CDebugCapture debug;
	EXPECT_EQ(LoadTexture8(1, good.c_str()), 0);
	EXPECT_EQ(LoadTexture8(1, "missing.bmp"), 0);
	EXPECT_EQ(debug.Text(), "g.bmp has 24 bits per pixel; an 8-bit image takes 1, 4 or 8\n"
							"[qzDIB-ERROR] missing.bmpが開けません\n");
	// Neither the indices nor the palette entry changed, so the refused picture left no partial
	// load behind.
	EXPECT_EQ(At8(*GetTexture8(1), 200, 200), 9);
	EXPECT_EQ(GetPalette8(1)[9], nColor9);
}

// "convert field.png field.bmp" writes 24 bits: the 32-bit banks take it, an
// 8-bit bank refuses it with one line that says why.
TEST_F(TextureBankTest, ConvertedPictureTooDeepForAnEightBitBankIsNamedInOneLine)
{
	const std::string path = SampleFile("bmp", "magick_24bit.bmp");
	ASSERT_EQ(LoadTexture(5, path.c_str()), 1);
	EXPECT_EQ(At(*GetTexture(5), 0, 0), SPRITE_KEY);
	EXPECT_EQ(At(*GetTexture(5), 255, 255), 0x750BADu);
	CDebugCapture debug;
	EXPECT_EQ(LoadTexture8(2, path.c_str()), 0);
	EXPECT_EQ(debug.Text(), path + " has 24 bits per pixel; an 8-bit image takes 1, 4 or 8\n");
	// The refused picture has put no pixel into the corner of the bank, which is still blank.
	EXPECT_EQ(At8(*GetTexture8(2), 0, 0), 0);
}

// ImageMagick writes paletted pictures in RLE8 unless told otherwise; RLE4
// is the other run-length coding: each loads as its uncompressed twin does.
TEST_F(TextureBankTest, RunLengthCodedPicturesLoadIntoBothBankKinds)
{
	// Pairs of a run-length coded file and an uncompressed one with the same picture.
	const struct {
		const char* pCoded;
		const char* pPlain;
	} cases[] = {{"magick_rle8.bmp", "magick_8bit.bmp"}, {"rle4.bmp", "netpbm_4bit.bmp"}};
	for (const auto& c : cases) {
		ASSERT_EQ(LoadTexture(6, SampleFile("bmp", c.pPlain).c_str()), 1) << c.pPlain;
		ASSERT_EQ(LoadTexture8(3, SampleFile("bmp", c.pPlain).c_str()), 1) << c.pPlain;
		// Copied out of the banks, because the coded file is loaded into the same two.
		const std::vector<uint32_t> plain = Pixels(*GetTexture(6));
		const std::vector<uint8_t> plain8(GetTexture8(3)->GetBits(), GetTexture8(3)->GetBits() + 256 * 256);
		const std::vector<uint32_t> palette(GetPalette8(3), GetPalette8(3) + 256);
		// Wipes the pixels in between, so that the coded load cannot pass on those left by the
		// plain one.
		GetTexture(6)->Clear();
		EditTexture8(3)->Clear();
		CDebugCapture debug;
		ASSERT_EQ(LoadTexture(6, SampleFile("bmp", c.pCoded).c_str()), 1) << c.pCoded;
		ASSERT_EQ(LoadTexture8(3, SampleFile("bmp", c.pCoded).c_str()), 1) << c.pCoded;
		// Run-length coding is an ordinary case and must load without any message.
		EXPECT_EQ(debug.Text(), "") << c.pCoded;
		EXPECT_EQ(Pixels(*GetTexture(6)), plain) << c.pCoded;
		EXPECT_EQ(std::vector<uint8_t>(GetTexture8(3)->GetBits(), GetTexture8(3)->GetBits() + 256 * 256), plain8)
			<< c.pCoded;
		EXPECT_EQ(std::vector<uint32_t>(GetPalette8(3), GetPalette8(3) + 256), palette) << c.pCoded;
		EXPECT_EQ(At(*GetTexture(6), 0, 0), SPRITE_KEY) << c.pCoded;
	}
}

}  // namespace
