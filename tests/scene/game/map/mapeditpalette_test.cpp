#include <gtest/gtest.h>

#include "platform/keystate.h"
#include "scene/game/map/maplayer.h"
#include "system/process.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/mapedittest.h"
#include "tests/fixtures/spritevisitors.h"

namespace {

constexpr int F3 = 0x72;

// The palette open over the paused game.
class MapEditPaletteTest : public MapEditTest {
protected:
	void SetUp() override
	{
		MapEditTest::SetUp();
		Step(0, 0, {F3});
		Step(0, 0);
	}
	// The editor's layer 0: the sheet, the current chip, then the two boxes.
	static CRecordVisitor Drawn()
	{
		CRecordVisitor cVisitor;
		CProcess::FindProcess("P_MAPEDIT")->cSpriteMgr.DrawLayer(&cVisitor, 0);
		return cVisitor;
	}
	static const CSpritePrm Sheet() { return Drawn().sprites[0]; }
	static const CQuadPrm Cursor() { return Drawn().quads[0]; }
	static bool IsShown(uint32_t nFlags) { return !(nFlags & SPR_HIDE); }
};

TEST_F(MapEditPaletteTest, F3PausesAndHidesTheGameUnderTheSheetAndF3ShowsItAgain)
{
	for (const char* pName : {"P_MAP", "P_PLAYER", "P_MONS"}) {
		EXPECT_TRUE(Find(pName)->IsPaused()) << pName;
		EXPECT_TRUE(Find(pName)->IsHidden()) << pName;
	}
	EXPECT_TRUE(IsShown(Sheet().flags));
	EXPECT_EQ(Sheet().w, 255);
	EXPECT_EQ(Sheet().h, 255);
	EXPECT_TRUE(Sheet().flags & SPR_PAL8);
	EXPECT_EQ(Screen(100, 100), ChipColor(6 * 16 + 6));  // the sheet's cell under the pixel
	Step(0, 0, {F3});
	for (const char* pName : {"P_MAP", "P_PLAYER", "P_MONS"}) {
		EXPECT_FALSE(Find(pName)->IsPaused()) << pName;
		EXPECT_FALSE(Find(pName)->IsHidden()) << pName;
	}
	EXPECT_FALSE(IsShown(Sheet().flags));
	EXPECT_FALSE(IsShown(Cursor().flags));
	// The main step again once F3 is up: the enemies paused with P, then the palette.
	Step(0, 0, {F3});
	Step(0, 0);
	Step(0, 0, {'P'});
	Step(0, 0);
	Step(0, 0);
	EXPECT_TRUE(Find("P_MONS")->IsPaused());
	Step(0, 0, {F3});
	Step(0, 0);
	Step(0, 0, {F3});
	EXPECT_FALSE(Find("P_MONS")->IsPaused()) << "leaving the palette resumes them";
}

TEST_F(MapEditPaletteTest, ThePadScrollsTheSheetWithinItsLimits)
{
	const struct {
		int nKey;
		int nTimes;
		int16_t x, y;
	} cases[] = {
		{VKEY_LEFT, 1, 0, 0},
		{VKEY_RIGHT, 8, -96, 0},
		{VKEY_DOWN, 10, -96, -128},
		{VKEY_UP, 2, -96, -96},
		{VKEY_LEFT, 1, -80, -96},
	};
	for (const auto& c : cases) {
		for (int i = 0; i < c.nTimes; ++i) {
			Step(0, 0, {c.nKey});
			Step(0, 0);
		}
		EXPECT_EQ(Sheet().x, c.x) << c.nKey;
		EXPECT_EQ(Sheet().y, c.y) << c.nKey;
	}
	// A click takes the chip of the sheet's cell under the pointer, in the scrolled sheet.
	Click(2 * 16 + 3, 1 * 16 + 15, VKEY_LBUTTON);
	EXPECT_EQ(Screen(0, 0), ChipColor((1 + 6) * 16 + 2 + 5));
	const CQuadPrm cursor = Cursor();
	EXPECT_EQ(cursor.x[0], 32);
	EXPECT_EQ(cursor.y[0], 16);
	EXPECT_EQ(cursor.x[2], 48);
	EXPECT_EQ(cursor.y[2], 32);
}

TEST_F(MapEditPaletteTest, TheCursorBlinksOnTheCurrentChipEveryFifteenFrames)
{
	Click(5 * 16, 2 * 16, VKEY_LBUTTON);
	int nTurns = 0;
	bool bShown = IsShown(Cursor().flags);
	for (int i = 0; i < 60; ++i) {
		Step(5 * 16, 2 * 16);
		if (IsShown(Cursor().flags) != bShown) {
			++nTurns;
			bShown = !bShown;
		}
		EXPECT_EQ(Cursor().x[0], 80);
		EXPECT_EQ(Cursor().y[0], 32);
	}
	EXPECT_EQ(nTurns, 4);
}

TEST_F(MapEditPaletteTest, ARightDragTakesABlockThatTheLeftButtonPaints)
{
	Step(3 * 16, 2 * 16, {VKEY_RBUTTON});
	Step(4 * 16, 2 * 16 + 20, {VKEY_RBUTTON});
	Step(0, 0, {VKEY_RBUTTON});  // before the first corner: the block stays
	const CQuadPrm frame = Cursor();
	EXPECT_TRUE(IsShown(frame.flags));
	EXPECT_EQ(frame.x[0], 48);
	EXPECT_EQ(frame.y[0], 32);
	EXPECT_EQ(frame.x[2], 64);
	EXPECT_EQ(frame.y[2], 48);
	Step(5 * 16, 4 * 16, {VKEY_RBUTTON});
	Step(5 * 16, 4 * 16);
	EXPECT_EQ(Screen(0, 0), ChipColor(2 * 16 + 3)) << "the block's first chip";
	Step(0, 0, {F3});
	Step(0, 0);
	Step(0, 0);
	Click(10 * 16, 1 * 16, VKEY_LBUTTON);
	for (int i = 0; i < 3; ++i)
		for (int j = 0; j < 3; ++j) EXPECT_EQ(MapB.GetChip(10 + i, 1 + j), (2 + j) * 16 + 3 + i) << i << "," << j;
	EXPECT_EQ(MapB.GetChip(13, 1), 0);
	EXPECT_EQ(MapB.GetChip(10, 4), 0);
	// A pick on the map takes a single chip again.
	Click(10 * 16, 1 * 16, VKEY_RBUTTON);
	Click(0, 6 * 16, VKEY_LBUTTON);
	EXPECT_EQ(MapB.GetChip(0, 6), 2 * 16 + 3);
	EXPECT_EQ(MapB.GetChip(1, 6), 0);
}

}  // namespace
