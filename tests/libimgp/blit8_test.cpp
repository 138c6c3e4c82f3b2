/*
 * Checks the blend operators, the clip functions and the 8-bit blits against values worked out by
 * hand. Overlap and Region build the clip inputs, and ExpectClips runs a table of them. The blit
 * tests share a fixture whose source pixels hold their own indices, so each expected pixel follows
 * from its position.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "libimgp/blendop.h"
#include "libimgp/blit8.h"
#include "libimgp/clip.h"
#include "libimgp/image.h"
#include "tests/fixtures/imagetest.h"

namespace {


TEST(BlendOpTest, EachOperatorMixesAndSkipsTheKeyColour)
{
	// Half cuts each channel before it adds: red 0xFF and 0x01 give 0x7F + 0x00 = 0x7F, where
	// halving the sum would give 0x80.
	struct {
		const char* name;
		const CBlendOp* op;
		uint32_t s, d, expected;
	} cases[] = {
		{"key copies", &g_BlendKey, 0x123456, 0x999999, 0x123456},
		{"key skips", &g_BlendKey, KEY, 0x999999, 0x999999},
		{"key compares the whole word", &g_BlendKey, 0x0100FF00, 0x999999, 0x0100FF00},
		{"half", &g_BlendHalf, 0xFF0080, 0x0102FE, 0x7F01BF},
		{"half skips", &g_BlendHalf, KEY, 0x999999, 0x999999},
		{"add saturates per channel", &g_BlendAdd, 0xC08040, 0x808080, 0xFFFFC0},
		{"add clears the top byte", &g_BlendAdd, 0x01010101, 0x02020202, 0x030303},
		{"add skips", &g_BlendAdd, KEY, 0x999999, 0x999999},
	};
	for (auto c : cases) {
		uint32_t d = c.d;
		c.op->Blend(&d, &c.s);
		EXPECT_EQ(d, c.expected) << c.name << std::hex << " got 0x" << d;
	}
}

CClip Overlap(int32_t x, int32_t y, int32_t dw, int32_t dh, int32_t sw, int32_t sh)
{
	CClip c = MakeClip(x, y, dw, dh, sw, sh);
	// No clipped part has size -1, so a refusal that leaves the sizes unwritten fails the check
	// for 0.
	c.nOutW = c.nOutH = -1;
	return c;
}

// The six numbers after the result are the destination corner, the source corner and the size;
// they go unread where the result is 0.
struct ClipCase {
	const char* name;
	CClip in;
	int result;
	int32_t dx, dy, sx, sy, w, h;
};

// The part is checked only when the clip succeeds; a refused overlap also
// reports width and height 0.
void ExpectClips(int (*pClip)(CClip*), std::initializer_list<ClipCase> cases, bool bZeroOnRefusal)
{
	for (const ClipCase& c : cases) {
		CClip clip = c.in;
		EXPECT_EQ(pClip(&clip), c.result) << c.name;
		if (!c.result) {
			if (bZeroOnRefusal) {
				EXPECT_EQ(clip.nOutW | clip.nOutH, 0) << c.name;
			}
			continue;
		}
		EXPECT_EQ(clip.nOutDstX, c.dx) << c.name;
		EXPECT_EQ(clip.nOutDstY, c.dy) << c.name;
		EXPECT_EQ(clip.nOutSrcX, c.sx) << c.name;
		EXPECT_EQ(clip.nOutSrcY, c.sy) << c.name;
		EXPECT_EQ(clip.nOutW, c.w) << c.name;
		EXPECT_EQ(clip.nOutH, c.h) << c.name;
	}
}

TEST(ClipTest, OverlapOfAWholeSource)
{
	// At x = -15 a source 16 wide keeps its last column: destination 0, source 15, width 1. One
	// step further left the clip refuses.
	ExpectClips(ClipOverlap, {
		{"inside", Overlap(3, 4, 160, 120, 16, 16), 1, 3, 4, 0, 0, 16, 16},
		{"one column left in", Overlap(-15, 0, 160, 120, 16, 16), 1, 0, 0, 15, 0, 1, 16},
		{"wholly left", Overlap(-16, 0, 160, 120, 16, 16), 0, 0, 0, 0, 0, 0, 0},
		{"far left", Overlap(-20, 0, 160, 120, 16, 16), 0, 0, 0, 0, 0, 0, 0},
		{"right edge", Overlap(150, 110, 160, 120, 16, 16), 1, 150, 110, 0, 0, 10, 10},
		{"at the width", Overlap(160, 0, 160, 120, 16, 16), 0, 0, 0, 0, 0, 0, 0},
		{"wider than the destination", Overlap(-2, -3, 4, 4, 10, 10), 1, 0, 0, 2, 3, 4, 4},
		{"empty source", Overlap(0, 0, 160, 120, 0, 16), 0, 0, 0, 0, 0, 0, 0},
		{"empty destination", Overlap(0, 0, 160, -1, 16, 16), 0, 0, 0, 0, 0, 0, 0},
	}, true);
}

CClip Region(int32_t x, int32_t y, int32_t clipX, int32_t clipY, int32_t clipW, int32_t clipH, int32_t rx, int32_t ry,
	int32_t rw, int32_t rh)
{
	CClip c = Overlap(x, y, 20, 10, 8, 8);
	c.nClipX = clipX;
	c.nClipY = clipY;
	c.nClipW = clipW;
	c.nClipH = clipH;
	c.nRectX = rx;
	c.nRectY = ry;
	c.nRectW = rw;
	c.nRectH = rh;
	return c;
}

TEST(ClipTest, RegionOfASourceRectangleInsideAClipRectangle)
{
	// In the "clip rectangle" row the clip starts one pixel right of and below the place, so the
	// source starts at (1, 1); the width is the clip's 2, and the height stops at the
	// destination's edge, 10 - 3 = 7. The last two rows use the limits of int32_t, where a 32-bit
	// INT32_MAX + 4 would overflow.
	ExpectClips(ClipRegion, {
		{"inside", Region(5, 2, 0, 0, 20, 10, 1, 2, 4, 3), 1, 5, 2, 1, 2, 4, 3},
		{"left edge", Region(-2, 0, 0, 0, 20, 10, 1, 2, 4, 3), 1, 0, 0, 3, 2, 2, 3},
		{"clip rectangle", Region(5, 2, 6, 3, 2, 20, 0, 0, 8, 8), 1, 6, 3, 1, 1, 2, 7},
		{"rectangle past the source", Region(0, 0, 0, 0, 20, 10, 6, -2, 5, 5), 1, 0, 2, 6, 0, 2, 3},
		{"rectangle outside the source", Region(0, 0, 0, 0, 20, 10, 8, 0, 4, 4), 0, 0, 0, 0, 0, 0, 0},
		{"clip rectangle off the destination", Region(0, 0, 20, 0, 5, 5, 0, 0, 4, 4), 0, 0, 0, 0, 0, 0, 0},
		{"no width", Region(0, 0, 0, 0, 20, 10, 0, 0, 0, 4), 0, 0, 0, 0, 0, 0, 0},
		{"outside the clip rectangle", Region(0, 0, 10, 0, 5, 5, 0, 0, 4, 4), 0, 0, 0, 0, 0, 0, 0},
		{"a rectangle from far before the source", Region(-1000000000, 1, 0, 0, 20, 10, -1000000000, 0, 1000000004, 3),
			1, 0, 1, 0, 0, 4, 3},
		{"placed at the far right", Region(INT32_MAX, 0, 0, 0, 20, 10, 0, 0, 4, 4), 0, 0, 0, 0, 0, 0, 0},
		{"placed at the far left", Region(INT32_MIN, 0, 0, 0, 20, 10, 2, 0, 4, 4), 0, 0, 0, 0, 0, 0, 0},
	}, false);
}

class Blit8Test : public ImageTest {
protected:
	void SetUp() override
	{
		ImageTest::SetUp();
		ASSERT_EQ(dst.Create(6, 5), 1);
		ASSERT_EQ(src.Create(4, 4), 1);
		for (uint32_t y = 0; y < 4; ++y)
			for (uint32_t x = 0; x < 4; ++x) src.GetLine(y)[x] = (uint8_t)(y * 4 + x);
		// Red carries the index and blue is fixed, so no two entries match and none equals KEY.
		// Entry 0 is then made the key, which only source pixel (0, 0) uses.
		for (uint32_t i = 0; i < 256; ++i) palette[i] = 0x010000 * i + 0x20;
		palette[0] = KEY;
		Fill(dst, 0x101010);
	}
	CImage32 dst;
	CImage8 src;
	uint32_t palette[256];
};

TEST_F(Blit8Test, PalettedBlitLooksUpAndBlendsEachIndex)
{
	// The source's first column falls off the left edge, so pixel (0, 3) shows source (1, 1),
	// index 5: 0x101010 + 0x050020 = 0x151030. No channel passes 255 here, so a plain sum can
	// model the saturating add.
	EXPECT_EQ(BltPal8(&dst, -1, 3, 0, 1, 3, 3, &src, palette, &g_BlendAdd), 1);
	for (int y = 0; y < 5; ++y)
		for (int x = 0; x < 6; ++x) {
			uint32_t expected = 0x101010;
			if (x < 2 && y >= 3) expected = 0x101010 + palette[(y - 3 + 1) * 4 + x + 1];
			EXPECT_EQ(At(dst, x, y), expected) << x << "," << y;
		}
}

TEST_F(Blit8Test, KeyColourInThePaletteIsTransparentUnderEveryOperator)
{
	for (const CBlendOp* op : {(const CBlendOp*)&g_BlendKey, (const CBlendOp*)&g_BlendHalf, (const CBlendOp*)&g_BlendAdd}) {
		Fill(dst, 0x101010);
		EXPECT_EQ(BltPal8(&dst, 0, 0, 0, 0, 2, 1, &src, palette, op), 1);
		EXPECT_EQ(At(dst, 0, 0), 0x101010u);
		EXPECT_NE(At(dst, 1, 0), 0x101010u);
	}
}

// The kernel's operators take a path of their own; any other object goes
// through its virtual Blend and must give the same pixels.
TEST_F(Blit8Test, AnyOperatorObjectBlendsAsTheKernelsOwn)
{
	const CBlendKey key;
	const CBlendHalf half;
	const CBlendAdd add;
	const std::pair<const CBlendOp*, const CBlendOp*> pairs[] = {{&g_BlendKey, &key}, {&g_BlendHalf, &half}, {&g_BlendAdd, &add}};
	for (const auto& [pKernel, pOther] : pairs) {
		// Both runs need the same starting picture, since half and add read the destination.
		Number(dst, 0x7F7F00);
		EXPECT_EQ(BltPal8(&dst, 1, -1, 0, 0, 4, 4, &src, palette, pKernel), 1);
		const std::vector<uint32_t> expected = Pixels(dst);
		Number(dst, 0x7F7F00);
		EXPECT_EQ(BltPal8(&dst, 1, -1, 0, 0, 4, 4, &src, palette, pOther), 1);
		EXPECT_EQ(Pixels(dst), expected);
		// Pixel (1, 0) takes source (0, 1), index 4. Without this check two runs that drew nothing
		// would compare equal.
		EXPECT_NE(expected[1], 0x7F7F01u) << "drawn";
	}
}

TEST_F(Blit8Test, PalettedBlitOfNothingDrawsNothing)
{
	EXPECT_EQ(BltPal8(&dst, 0, 0, 0, 0, 0, 4, &src, palette, &g_BlendKey), 0);
	EXPECT_EQ(BltPal8(&dst, 6, 0, 0, 0, 4, 4, &src, palette, &g_BlendKey), 0);
	EXPECT_EQ(BltPal8(&dst, 0, 0, 4, 0, 4, 4, &src, palette, &g_BlendKey), 0);
	for (uint32_t p : Pixels(dst)) EXPECT_EQ(p, 0x101010u);
}

TEST_F(Blit8Test, PaletteCopyDrawsTheWholeSourceWithoutKey)
{
	// Source row 0 lies above the destination and column 3 past its right edge, so pixel (3, 0)
	// shows source (0, 1), index 4.
	EXPECT_EQ(CopyPal8To32(&dst, 3, -1, &src, palette), 1);
	for (int y = 0; y < 5; ++y)
		for (int x = 0; x < 6; ++x) {
			const bool bInside = x >= 3 && y < 3;
			EXPECT_EQ(At(dst, x, y), bInside ? palette[(y + 1) * 4 + x - 3] : 0x101010u) << x << "," << y;
		}
	EXPECT_EQ(CopyPal8To32(&dst, 0, 5, &src, palette), 0);
}

TEST_F(Blit8Test, RowFunctionsRunOverTheOverlap)
{
	CImage8 dst8;
	ASSERT_EQ(dst8.Create(5, 3), 1);
	for (uint32_t y = 0; y < 3; ++y) memset(dst8.GetLine(y), 250, 5);
	// Source row 1 lands on row 0 from column 2 on: 250 + 4 = 254, 250 + 5 = 255, and 250 + 6
	// stops at 255.
	EXPECT_EQ(BltRows8(&dst8, 2, -1, &src, RowAddSat8), 1);
	const uint8_t sat[3][5] = {{250, 250, 254, 255, 255}, {250, 250, 255, 255, 255}, {250, 250, 255, 255, 255}};
	for (uint32_t y = 0; y < 3; ++y)
		for (uint32_t x = 0; x < 5; ++x) EXPECT_EQ(dst8.GetLine(y)[x], sat[y][x]) << "sat " << x << "," << y;
	// Adds onto the saturated picture above, so the order of the two blits matters. This row
	// function wraps: 255 + 7 = 262 is stored as 6.
	EXPECT_EQ(BltRows8(&dst8, 0, 0, &src, RowAdd8), 1);
	EXPECT_EQ(dst8.GetLine(0)[1], 251);
	EXPECT_EQ(dst8.GetLine(1)[3], (uint8_t)(255 + 7));
	for (uint32_t y = 0; y < 3; ++y) memset(dst8.GetLine(y), 9, 5);
	// Source pixel (0, 0) is 0, so row 1 starts with the old 9; the rectangle's third row falls
	// below the destination.
	EXPECT_EQ(BltRegionRows8(&dst8, 0, 1, 0, 0, 3, 3, &src, RowCopyNonZero8), 1);
	const uint8_t copy[3][5] = {{9, 9, 9, 9, 9}, {9, 1, 2, 9, 9}, {4, 5, 6, 9, 9}};
	for (uint32_t y = 0; y < 3; ++y)
		for (uint32_t x = 0; x < 5; ++x) EXPECT_EQ(dst8.GetLine(y)[x], copy[y][x]) << "copy " << x << "," << y;
	EXPECT_EQ(BltRows8(&dst8, 5, 0, &src, RowAdd8), 0);
	EXPECT_EQ(BltRegionRows8(&dst8, 0, 0, 0, 0, 3, -1, &src, RowAdd8), 0);
}

}  // namespace
