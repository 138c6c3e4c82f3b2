#include "scene/framecell.h"
#include "scene/game/map/mapedit.h"
#include "scene/game/map/mapeditstate.h"
#include "scene/game/map/maplayer.h"
#include "system/control/inputmap.h"
#include "system/control/mouse.h"
#include "system/process.h"

// The palette: the chip sheet over the paused game, scrolled by the pad; a
// click takes a chip, a right drag a block of chips.

namespace {
constexpr const char* const PALETTE_PAUSED[] = {"P_MAP", "P_PLAYER", "P_PLAYER2", "P_MONS", "P_EFFECT"};
constexpr int PALETTE_COLUMN_MAX = 6;  // the sheet's last columns and rows on screen
constexpr int PALETTE_ROW_MAX = 8;
constexpr int CURSOR_BLINK = 15;  // frames between the cursor's turns

void ShowPalette(bool bShown)
{
	if (gMapEdit.pSheet) SetSpriteHidden(gMapEdit.pSheet, !bShown);
	if (bShown)
		gMapEdit.cCursor.Show();
	else
		gMapEdit.cCursor.Hide();
}

void ClosePalette()
{
	for (const char* pName : PALETTE_PAUSED) {
		ResumeProcess(pName, PAUSE_EDIT);
		ShowProcess(pName);
	}
	ShowPalette(false);
}

// The sheet cell under the pointer.
MapEditPoint SheetCellUnder()
{
	const CMouseState& m = MapEditMouse();
	return {m.nX / MAP_CHIP_SZ + gMapEdit.nColumn, m.nY / MAP_CHIP_SZ + gMapEdit.nRow};
}

// The palette cursor round cells of the scrolled sheet.
void FrameOnSheet(const MapEditBlock& b)
{
	FrameMapEditBlock(gMapEdit.cCursor, b, MAP_CHIP_SZ * gMapEdit.nColumn, MAP_CHIP_SZ * gMapEdit.nRow);
}

void ScrollSheet()
{
	if (gInputMap.IsTriggerLeft() && gMapEdit.nColumn > 0) --gMapEdit.nColumn;
	if (gInputMap.IsTriggerRight() && gMapEdit.nColumn < PALETTE_COLUMN_MAX) ++gMapEdit.nColumn;
	if (gInputMap.IsTriggerUp() && gMapEdit.nRow > 0) --gMapEdit.nRow;
	if (gInputMap.IsTriggerDown() && gMapEdit.nRow < PALETTE_ROW_MAX) ++gMapEdit.nRow;
	if (!gMapEdit.pSheet) return;
	gMapEdit.pSheet->cPrm.x = (int16_t)(-MAP_CHIP_SZ * gMapEdit.nColumn);
	gMapEdit.pSheet->cPrm.y = (int16_t)(-MAP_CHIP_SZ * gMapEdit.nRow);
}

// The cursor on the current chip's cell of the sheet.
void PlaceCursor()
{
	const int x = gMapEdit.nChip % MAPEDIT_SHEET_COLUMNS, y = gMapEdit.nChip / MAPEDIT_SHEET_COLUMNS;
	FrameOnSheet({x, y, x, y});
}

void BlinkCursor()
{
	PlaceCursor();
	if (++gMapEdit.nBlink % CURSOR_BLINK == 0 && gMapEdit.cCursor.pQuad) ToggleSpriteHidden(gMapEdit.cCursor.pQuad);
}

void TakeChip(uint8_t nChip)
{
	gMapEdit.nChip = nChip;
	ShowMapEditChip();
	PlaceCursor();
}
}  // namespace

void OpenMapEditPalette()
{
	for (const char* pName : PALETTE_PAUSED) {
		PauseProcess(pName, PAUSE_EDIT);
		HideProcess(pName);
	}
	ShowPalette(true);
}

void MapEditPaletteProc(TCB* pTcb)
{
	if (IsMapEditKeyDown(MAPEDIT_KEY_F3)) {
		ClosePalette();
		MapEditWaitKeyUp(pTcb, &MapEditMain, MAPEDIT_KEY_F3);
		return;
	}
	ScrollSheet();
	const CMouseState& m = MapEditMouse();
	if (m.bChanged) {
		gMapEdit.cMapBlock.Collapse();
		if (m.nLeft == MOUSE_PRESSED) {
			TakeChip(MapEditSheetChip(SheetCellUnder()));
			return;
		}
		if (m.nRight == MOUSE_PRESSED) {
			gMapEdit.cPaletteBlock.SetFirst(SheetCellUnder());
			TakeChip(MapEditSheetChip(SheetCellUnder()));
			pTcb->pPool->ChangeTask(pTcb, &MapEditPaletteBlockProc);
			return;
		}
	}
	BlinkCursor();
}

void MapEditPaletteBlockProc(TCB* pTcb)
{
	const CMouseState& m = MapEditMouse();
	if (m.bChanged && m.nRight == MOUSE_UP) {
		pTcb->pPool->ChangeTask(pTcb, &MapEditPaletteProc);
		return;
	}
	gMapEdit.cPaletteBlock.SetFar(SheetCellUnder());
	gMapEdit.cCursor.Show();
	FrameOnSheet(gMapEdit.cPaletteBlock);
}
