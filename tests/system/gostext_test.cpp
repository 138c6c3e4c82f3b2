/*
 * Draws text in a pass and looks at the pixels that end up in a texture bank. A pass runs from
 * GosClearText and GosBeginText through drawing to GosEndText, which copies the result into the
 * bank given. The tests count the text pixels within the measured box, and check that colour and
 * drawing state do not outlast the pass.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "libimgp/image.h"
#include "system/gostext.h"
#include "system/texturebank.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/imagetest.h"

namespace {

using GosTextTest = ImageTest;

// What a text pass left in a bank: pixels of the colour inside the box, the
// key colour everywhere else.
int CountTextPixels(const CImage32& bank, uint32_t nColor, int x0, int y0, const TextSize& box)
{
	int nText = 0;
	for (int y = 0; y < 256; ++y)
		for (int x = 0; x < 256; ++x) {
			const uint32_t p = ImageTest::At(bank, x, y);
			// Key-coloured pixels may lie anywhere, even inside the box; any other pixel must have
			// the text colour and lie in the box.
			if (p == SPRITE_KEY) continue;
			EXPECT_EQ(p, nColor) << x << "," << y;
			EXPECT_TRUE(x >= x0 && x < x0 + box.nWidth && y >= y0 && y < y0 + box.nHeight) << x << "," << y;
			++nText;
		}
	return nText;
}

TEST_F(GosTextTest, TextLandsInTheBankOverTheKeyColour)
{
	GosClearText();
	GosBeginText();
	GosDrawText("AB", 200, 200);
	// The extent is taken inside the pass, while text can still be drawn.
	const TextSize box = GosGetTextExtent("AB");
	GosEndText(3);
	EXPECT_GT(box.nWidth, 8);
	EXPECT_GT(box.nHeight, 8);
	EXPECT_GT(CountTextPixels(*GetTexture(3), 0xFFFFFF, 200, 200, box), 10);
	for (uint32_t p : Pixels(*GetTexture(2))) ASSERT_EQ(p, 0u);
}

TEST_F(GosTextTest, TextColourLastsForItsPassOnly)
{
	GosClearText();
	GosBeginText();
	GosSetTextColor(0x0000FF);  // red as 0x00BBGGRR
	GosDrawText("ヴェ", 2, 0);
	const TextSize box = GosGetTextExtent("ヴェ");
	GosEndText(7);
	// The colour is given with red in the low byte, but the bank keeps red in the high one, so
	// 0x0000FF arrives as 0xFF0000.
	EXPECT_GT(CountTextPixels(*GetTexture(7), 0xFF0000, 2, 0, box), 10);

	// The same text without a colour call must come out white, so the red was not kept.
	GosClearText();
	GosBeginText();
	GosDrawText("ヴェ", 2, 0);
	GosEndText(7);
	EXPECT_GT(CountTextPixels(*GetTexture(7), 0xFFFFFF, 2, 0, box), 10);
}

TEST_F(GosTextTest, EndingIntoABankOutOfRangeCopiesNothingAndUnbindsTheFont)
{
	// These are the numbers just outside either end of the bank range.
	for (int n : {-1, 10}) {
		GosClearText();
		GosBeginText();
		GosDrawText("A", 0, 0);
		GosEndText(n);
	}
	// Even the key colour would show here, as the banks must still be all 0.
	for (int n = 0; n < TEXTURE_BANK_MAX; ++n)
		for (uint32_t p : Pixels(*GetTexture(n))) ASSERT_EQ(p, 0u) << n;
	// Capturing starts only now, so the assertion can come only from drawing after the pass has
	// ended.
	CAssertCapture asserts;
	GosDrawText("A", 0, 0);
	EXPECT_TRUE(asserts.Has("hdc_"));
}

}  // namespace
