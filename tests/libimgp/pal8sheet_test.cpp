#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "libimgp/blendop.h"
#include "libimgp/blit8.h"
#include "libimgp/image.h"
#include "libimgp/pal8sheet.h"
#include "tests/fixtures/imagetest.h"

namespace {

// A 40x30 screen of varied pixels and a 56x40 source of every index, whose
// cells at the right and bottom are cut short, through a palette with top
// bytes, the key at several indices and a word that differs from the key
// only in its top byte.
class Pal8SheetTest : public ImageTest {
protected:
	void SetUp() override
	{
		ImageTest::SetUp();
		ASSERT_EQ(dst.Create(40, 30), 1);
		ASSERT_EQ(src.Create(56, 40), 1);
		for (uint32_t y = 0; y < src.GetHeight(); ++y)
			for (int x = 0; x < src.GetWidth(); ++x) src.GetLine(y)[x] = (uint8_t)(Next() >> 16);
		for (uint32_t& c : palette) c = Next();
		for (int i : {0, 31, 128, 255}) palette[i] = KEY;
		palette[64] = KEY | 0x01000000;
		back.resize(dst.GetPixelNum());
		for (uint32_t& c : back) c = Next();
		ASSERT_EQ(sheet.Create(&src, palette), 1);
	}
	uint32_t Next() { return nSeed = nSeed * 1103515245u + 12345u; }
	struct Placement {
		const char* name;
		int32_t x, y, srcX, srcY, w, h;
	};
	// The screen after one blit, and what the blit returned.
	struct Drawn {
		std::vector<uint32_t> pixels;
		int result;
		bool operator==(const Drawn&) const = default;
	};
	template <class F>
	Drawn DrawWith(F fBlt)
	{
		std::copy(back.begin(), back.end(), (uint32_t*)dst.GetBits());
		const int result = fBlt();
		return {Pixels(dst), result};
	}
	Drawn Expanded(Pal8Rule nRule, const Placement& p)
	{
		return DrawWith([&] { return sheet.Blt(&dst, p.x, p.y, p.srcX, p.srcY, p.w, p.h, nRule); });
	}
	Drawn Looked(Pal8Rule nRule, const Placement& p)
	{
		const CBlendOp* pOp = nRule == PAL8_HALF ? (const CBlendOp*)&g_BlendHalf
			: nRule == PAL8_ADD                  ? (const CBlendOp*)&g_BlendAdd
												 : (const CBlendOp*)&g_BlendKey;
		return DrawWith([&] { return BltPal8(&dst, p.x, p.y, p.srcX, p.srcY, p.w, p.h, &src, palette, pOp); });
	}
	// Every rule's blit from the sheet against the one through the palette.
	void ExpectSameAsLookedUp(const Placement& p, const char* pWhen)
	{
		for (Pal8Rule nRule : {PAL8_KEY, PAL8_HALF, PAL8_ADD}) {
			const Drawn expected = Looked(nRule, p);
			ASSERT_EQ(Expanded(nRule, p), expected) << pWhen << ": " << p.name << " rule " << nRule;
		}
	}

	uint32_t nSeed = 12345;
	CImage32 dst;
	CImage8 src;
	uint32_t palette[256];
	std::vector<uint32_t> back;
	CPal8Sheet sheet;
};

TEST_F(Pal8SheetTest, BlitsGiveThePalettedBlitsPixels)
{
	const Placement placements[] = {
		{"a chip inside", 8, 4, 16, 16, 16, 16},
		{"a chip between cells", 3, 5, 5, 9, 16, 16},
		{"cut by the left edge", -5, 2, 0, 0, 16, 16},
		{"cut by the top edge", 4, -11, 16, 0, 16, 16},
		{"cut by the right edge", 35, 3, 32, 16, 16, 16},
		{"cut by the bottom edge", 2, 25, 0, 16, 16, 16},
		{"over a corner", -3, 27, 16, 16, 16, 16},
		{"wholly off the screen", 40, 0, 0, 0, 16, 16},
		{"wholly above", 0, -16, 0, 0, 16, 16},
		{"short cells at the source's corner", 10, 10, 46, 30, 10, 10},
		{"past the source", 0, 0, 50, 36, 16, 16},
		{"before the source", 20, 20, -4, -6, 16, 16},
		{"outside the source", 0, 0, 56, 0, 8, 8},
		{"no width", 0, 0, 0, 0, 0, 16},
		{"the whole source over the screen", -7, -4, 0, 0, 56, 40},
		{"one pixel", 39, 29, 55, 39, 1, 1},
	};
	for (const Placement& p : placements) ExpectSameAsLookedUp(p, "first draw");
	for (const Placement& p : placements) ExpectSameAsLookedUp(p, "drawn again");
}

// A palette entry changed after the cells were expanded, to a colour, to the
// key and to a word that differs from the key in its top byte: the next
// blit shows it.
TEST_F(Pal8SheetTest, AChangedColourIsSeenAtTheNextBlit)
{
	const Placement whole{"the whole source", -7, -4, 0, 0, 56, 40};
	ExpectSameAsLookedUp(whole, "before");
	const uint8_t nShown = src.GetLine(20)[20];
	for (uint32_t colour : {palette[nShown] ^ 0x00102030, KEY, KEY | 0x02000000, 0x00000000u}) {
		palette[nShown] = colour;
		sheet.ColourChanged(nShown);
		ExpectSameAsLookedUp(whole, "after a colour change");
	}
	palette[0] = 0x00405060;  // the key's entry becomes a colour
	sheet.ColourChanged(0);
	ExpectSameAsLookedUp(whole, "after the key's entry changed");
}

TEST_F(Pal8SheetTest, ChangedPixelsAreSeenAtTheNextBlit)
{
	const Placement whole{"the whole source", -7, -4, 0, 0, 56, 40};
	ExpectSameAsLookedUp(whole, "before");
	src.GetLine(3)[3] = (uint8_t)(src.GetLine(3)[3] + 1);
	src.GetLine(39)[55] = 0;  // the key
	for (int x = 16; x < 32; ++x) src.GetLine(17)[x] = 200;  // a colour no pixel showed
	palette[200] = 0x00ABCDEF;
	sheet.PixelsChanged();
	ExpectSameAsLookedUp(whole, "after the pixels changed");
	palette[200] = 0x00123456;  // shown by the changed cells alone
	sheet.ColourChanged(200);
	ExpectSameAsLookedUp(whole, "after the new index's colour changed");
}

TEST_F(Pal8SheetTest, ASourceTooLargeOrUnboundDrawsNothing)
{
	CImage8 wide;
	ASSERT_EQ(wide.Create(CPal8Sheet::MAX_SZ + 1, 16), 1);
	CPal8Sheet refused;
	EXPECT_EQ(refused.Create(&wide, palette), 0);
	const Drawn drawn = DrawWith([&] { return refused.Blt(&dst, 0, 0, 0, 0, 16, 16, PAL8_KEY); });
	EXPECT_EQ(drawn.result, 0);
	EXPECT_EQ(drawn.pixels, back);
}

}  // namespace
