/*
 * Drives the map editor with simulated pointer positions, buttons and keys, one frame at a time,
 * and checks the chips it writes, the selection box it draws and the text it prints. The right
 * button picks a chip or, when dragged, a block; the left button then paints or copies what was
 * picked. A press and the work that follows it fall in different frames, so the tests hold a
 * button for a further frame before they expect a result.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/keystate.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maplayer.h"
#include "scene/game/stage/area.h"
#include "system/gamedata/appwork.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/mapedittest.h"
#include "tests/fixtures/spritevisitors.h"

namespace {


// The editor's drawables on layer 0: the palette sheet and cursor, the
// current chip, the selection box.
CRecordVisitor EditorLayer()
{
	// Quads are recorded in drawing order, and the selection box comes last, so tests read it as
	// quads.back().
	CRecordVisitor cVisitor;
	CProcess::FindProcess("P_MAPEDIT")->cSpriteMgr.DrawLayer(&cVisitor, 0);
	return cVisitor;
}

using MapEditMouseTest = MapEditTest;

TEST_F(MapEditMouseTest, TheLeftButtonPaintsTheCurrentChipFromTheFrameAfterThePress)
{
	MapB.SetChip(7, 2, 3);
	Click(2 * 16 + 5, 3 * 16 + 5, VKEY_RBUTTON);
	EXPECT_EQ(Screen(0, 0), ChipColor(7));  // the current chip, drawn over the map
	Step(5 * 16, 5 * 16, {VKEY_LBUTTON});
	EXPECT_EQ(MapB.GetChip(5, 5), 0);  // the press only starts painting
	Step(5 * 16, 5 * 16, {VKEY_LBUTTON});
	EXPECT_EQ(MapB.GetChip(5, 5), 7);
	// Clearing the cell behind the editor's back shows that a held button paints only on entering
	// another cell, not in each frame.
	MapB.SetChip(0, 5, 5);
	Step(5 * 16, 5 * 16, {VKEY_LBUTTON});  // unchanged: nothing
	EXPECT_EQ(MapB.GetChip(5, 5), 0);
	// Pixel 6 * 16 + 15 is the last column of cell 6.
	Step(6 * 16 + 15, 5 * 16, {VKEY_LBUTTON});
	EXPECT_EQ(MapB.GetChip(6, 5), 7);
	Step(7 * 16, 5 * 16);  // released: back to the main step
	EXPECT_EQ(MapB.GetChip(7, 5), 0);
	Step(8 * 16, 5 * 16, {VKEY_LBUTTON});
	Step(8 * 16, 5 * 16, {VKEY_LBUTTON});
	EXPECT_EQ(MapB.GetChip(8, 5), 7);
}

TEST_F(MapEditMouseTest, TheModifierChoosesTheLayer)
{
	// A screen position is turned into a cell with the scroll of the chosen layer. For MapE, (24 +
	// 40) / 16 = 4 and (24 + 16) / 16 = 2; the paint click at (72, 72) lands on (7, 5) in the same
	// way.
	SetMapEScroll(40, 16);  // MapE's own scroll: its cell under (24, 24) is (4, 2)
	MapB.SetChip(11, 1, 1);
	MapT.SetChip(12, 1, 1);
	MapE.SetChip(13, 4, 2);
	const struct {
		int nModifier;
		CMapLayer* pLayer;
		uint8_t nPicked;
		int x, y;  // the painted cell
	} cases[] = {
		{0, &MapB, 11, 4, 4},
		{SHIFT, &MapT, 12, 4, 4},
		{CTRL, &MapE, 13, 7, 5},
	};
	for (const auto& c : cases) {
		Click(16 + 8, 16 + 8, VKEY_RBUTTON, {c.nModifier});
		Click(4 * 16 + 8, 4 * 16 + 8, VKEY_LBUTTON, {c.nModifier});
		EXPECT_EQ(c.pLayer->GetChip(c.x, c.y), c.nPicked) << c.nModifier;
	}
	EXPECT_EQ(MapB.GetChip(6, 5), 0);
	EXPECT_EQ(MapT.GetChip(6, 5), 0);
	// This is the cell MapE would get if its own scroll were ignored.
	EXPECT_EQ(MapE.GetChip(4, 4), 0);
}

TEST_F(MapEditMouseTest, ARightDragSelectsABlockThatTheLeftButtonCopies)
{
	ViewAt(160, 160);  // cell (10, 10) at the screen's corner
	Frame();
	for (int x = 10; x <= 12; ++x)
		for (int y = 10; y <= 11; ++y) MapB.SetChip((uint8_t)(x * 10 + y), x, y);
	// Corners 0 and 2 are the box's top-left and bottom-right in screen pixels. The far corner
	// lies past the last cell, so 3 by 2 cells give (48, 32).
	auto expectBox = [](int16_t x1, int16_t y1) {
		const CQuadPrm box = EditorLayer().quads.back();
		EXPECT_FALSE(box.flags & SPR_HIDE);
		EXPECT_EQ(box.x[0], 0);
		EXPECT_EQ(box.y[0], 0);
		EXPECT_EQ(box.x[2], x1);
		EXPECT_EQ(box.y[2], y1);
	};
	Step(8, 8, {VKEY_RBUTTON});
	EXPECT_TRUE(EditorLayer().quads.back().flags & SPR_HIDE);
	Step(8, 8, {VKEY_RBUTTON});
	expectBox(16, 16);  // one cell, which is no selection
	Step(2 * 16 + 8, 16 + 8, {VKEY_RBUTTON});
	expectBox(48, 32);
	Step(2 * 16 + 8, 16 + 8);
	EXPECT_TRUE(EditorLayer().quads.back().flags & SPR_HIDE);

	ViewAt(480, 480);  // cell (30, 30) at the corner
	Frame();
	Click(4, 4, VKEY_LBUTTON);
	// The clicked cell receives the block's first corner. Source chips are x * 10 + y, all
	// different, so a swapped or shifted cell shows: (32, 31) must hold 131, from (12, 11).
	for (int x = 0; x < 3; ++x)
		for (int y = 0; y < 2; ++y) EXPECT_EQ(MapB.GetChip(30 + x, 30 + y), (10 + x) * 10 + 10 + y) << x << "," << y;
	EXPECT_EQ(MapB.GetChip(33, 30), 0);
	EXPECT_EQ(MapB.GetChip(30, 32), 0);
}

TEST_F(MapEditMouseTest, ABlockNeverReachesBeforeItsFirstCorner)
{
	MapB.SetChip(5, 5, 5);
	MapB.SetChip(6, 6, 5);
	// Chips 6 and 8 lie right of and diagonally below the cells picked later, so a block wrongly
	// kept at two cells would leave a non-zero chip at (10, 9) or (10, 3).
	MapB.SetChip(8, 7, 6);
	// Dragged right, then back past the first corner: one cell again.
	Step(5 * 16, 5 * 16, {VKEY_RBUTTON});
	Step(6 * 16, 5 * 16, {VKEY_RBUTTON});
	Step(3 * 16, 2 * 16, {VKEY_RBUTTON});
	Step(3 * 16, 2 * 16);
	Click(9 * 16, 9 * 16, VKEY_LBUTTON);
	EXPECT_EQ(MapB.GetChip(9, 9), 5);
	EXPECT_EQ(MapB.GetChip(10, 9), 0) << "no block was copied";
	// A pointer already up and left in the frame after the press: one cell.
	Step(6 * 16, 5 * 16, {VKEY_RBUTTON});
	// One pixel up and left is already cell (5, 4), yet the pick stays with the pressed cell's
	// chip 6.
	Step(6 * 16 - 1, 5 * 16 - 1, {VKEY_RBUTTON});
	Step(6 * 16 - 1, 5 * 16 - 1);
	Click(9 * 16, 2 * 16, VKEY_LBUTTON);
	EXPECT_EQ(MapB.GetChip(9, 2), 6);
	EXPECT_EQ(MapB.GetChip(10, 3), 0) << "no block was copied";
}

TEST_F(MapEditMouseTest, ACopyOntoItsOwnBlockReadsWhatItWrote)
{
	MapB.SetChip(1, 0, 0);
	MapB.SetChip(2, 1, 0);
	MapB.SetChip(3, 0, 1);
	MapB.SetChip(4, 1, 1);
	Step(0, 0, {VKEY_RBUTTON});
	Step(16, 16, {VKEY_RBUTTON});
	Step(16, 16);
	// Cells are copied in place from left to right: (0, 0) overwrites the 2 at (1, 0) with 1, and
	// that 1 is then read for (2, 0). A copy through a buffer would give 1, 1, 2.
	Click(16, 0, VKEY_LBUTTON);  // the block (0, 0)-(1, 1) onto (1, 0)
	const uint8_t rows[2][3] = {{1, 1, 1}, {3, 3, 3}};
	for (int y = 0; y < 2; ++y)
		for (int x = 0; x < 3; ++x) EXPECT_EQ(MapB.GetChip(x, y), rows[y][x]) << x << "," << y;
}

TEST_F(MapEditMouseTest, APickWritesTheLinesOfTheNumericPadKeyHeld)
{
	constexpr int PAD0 = 0x60, PAD1 = 0x61, PAD3 = 0x63, PLUS = 0x6B, MINUS = 0x6D;
	gAPPWORK.PlayerDir = 2;
	ViewAt(32, 16);  // the hero at (112, 76)
	Frame();
	HanteiData.SetAttr(9, MAPCHR_ATR_WARP | MAPCHR_ATR_GRASS);
	MapB.SetChip(9, 5, 4);
	// World positions are screen plus scroll: (50, 40) + (32, 16) = (82, 56), cell (5, 3). Rows
	// depend on their order: the first PAD1 pick opens a SETLOCALVIEW line, the second ends it
	// with the other corner and the third opens a new one. PLUS and MINUS step the object type,
	// wrapping between 0 and 1, and the next plain PAD3 pick prints the type chosen.
	const struct {
		std::initializer_list<int> keys;
		int x, y;  // on the screen
		const char* pLines;
	} cases[] = {
		{{}, 50, 40,
			"spos(50 40) mpos(5 3) wpos(82 56) mchr(0) \nNON MAPCHR_ATR\n"},
		{{}, 50, 50,
			"spos(50 50) mpos(5 4) wpos(82 66) mchr(9) \n(0)MAPCHR_ATR_WARP\n(1)MAPCHR_ATR_GRASS\n*WARP0504\n"},
		{{PAD0}, 50, 50, "@PLAYER POS 112 76 VEC_L\n"},
		{{PAD1}, 3 * 16 - 32, 4 * 16 - 16, "@MAP SETLOCALVIEW 3 4 "},
		{{PAD1}, 12 * 16 - 32, 10 * 16 - 16, "12 10\n"},
		{{PAD1}, 0, 0, "@MAP SETLOCALVIEW 2 1 "},
		{{PAD3}, 10, 20, "@MONS BUTTON Btn00 42 36 \n"},
		{{PAD3, PLUS}, 10, 20, "OBJ TYPE =1\n"},
		{{PAD3}, 10, 20, "@EFFECT DOOR011 B 42 36 VEC_D\n"},
		{{PAD3, PLUS}, 10, 20, "OBJ TYPE =0\n"},
		{{PAD3, MINUS}, 10, 20, "OBJ TYPE =1\n"},
		{{PAD3, MINUS}, 10, 20, "OBJ TYPE =0\n"},
	};
	for (const auto& c : cases) {
		// Drops text still waiting from before, so that the comparison sees only this pick.
		Output();
		std::initializer_list<int> keys = c.keys;
		Step(c.x, c.y, {});
		fake.ReleaseAll();
		for (int nKey : keys) fake.Press(nKey);
		fake.Press(VKEY_RBUTTON);
		Frame();
		std::string expected = c.pLines;
		// Only a pick without a pad key prints the rule line first.
		if (keys.size() == 0) expected = RULE + expected;
		EXPECT_EQ(Output(), expected) << c.pLines;
		fake.ReleaseAll();
		Frame();
		Frame();
	}
}

}  // namespace
