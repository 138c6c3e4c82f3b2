#pragma once

#include <cstdint>

#include "scene/game/draw/box.h"

class CMapLayer;
class CScreenSprite;
struct CMouseState;
struct TCB;

// What the editor's steps share.

// Virtual-key codes the editor reads.
constexpr int MAPEDIT_KEY_SHIFT = 0x10;
constexpr int MAPEDIT_KEY_CTRL = 0x11;
constexpr int MAPEDIT_KEY_NUMPAD0 = 0x60;
constexpr int MAPEDIT_KEY_NUMPAD1 = 0x61;
constexpr int MAPEDIT_KEY_NUMPAD2 = 0x62;
constexpr int MAPEDIT_KEY_NUMPAD3 = 0x63;
constexpr int MAPEDIT_KEY_NUMPAD4 = 0x64;
constexpr int MAPEDIT_KEY_NUMPAD6 = 0x66;
constexpr int MAPEDIT_KEY_NUMPAD8 = 0x68;
constexpr int MAPEDIT_KEY_NUMPAD_PLUS = 0x6B;
constexpr int MAPEDIT_KEY_NUMPAD_MINUS = 0x6D;
constexpr int MAPEDIT_KEY_F1 = 0x70;
constexpr int MAPEDIT_KEY_F2 = 0x71;
constexpr int MAPEDIT_KEY_F3 = 0x72;
constexpr int MAPEDIT_KEY_F4 = 0x73;

constexpr int MAPEDIT_SHEET_COLUMNS = 16;

struct MapEditPoint {
	int x, y;
};

// The chip of a cell (column, row) of the chip sheet.
inline uint8_t MapEditSheetChip(MapEditPoint c)
{
	return (uint8_t)(c.y * MAPEDIT_SHEET_COLUMNS + c.x);
}

// Two corners; the far one never lies before the first on either axis.
struct MapEditBlock {
	int x0, y0, x1, y1;

	bool IsSelected() const { return x1 != x0 || y1 != y0; }
	void Collapse()
	{
		x1 = x0;
		y1 = y0;
	}
	void SetFirst(MapEditPoint c) { x0 = x1 = c.x, y0 = y1 = c.y; }
	void SetFar(MapEditPoint c);
};

// The box goes round the block's cells, cell (0, 0) lying at screen pixel
// (-nScrollX, -nScrollY).
void FrameMapEditBlock(CScreenBox& cBox, const MapEditBlock& b, int nScrollX, int nScrollY);

struct MapEditState {
	uint8_t nChip;  // the current chip
	int nColumn;    // palette scroll in cells
	int nRow;
	MapEditBlock cPaletteBlock;  // cells of the chip sheet
	MapEditBlock cMapBlock;      // map cells
	int nObjType;                // 0 button, 1 door
	bool bSecondCorner;          // the next local-view pick writes the second corner
	int nWaitKey;
	void (*pAfterWait)(TCB*);
	int nBlink;
	// The drawables of the P_MAPEDIT alive now.
	CScreenSprite* pChipSprite;
	CScreenSprite* pSheet;
	CScreenBox cCursor;
	CScreenBox cSelection;
};

extern MapEditState gMapEdit;

bool IsMapEditKeyDown(int nKey);
const CMouseState& MapEditMouse();
// The layer the modifier held chooses: Shift MapT, else Ctrl MapE, else MapB.
CMapLayer* MapEditLayer();
// The cell and the map pixel under the pointer on a layer (MapT shares MapB's scroll).
MapEditPoint MapEditCellUnder(const CMapLayer* pLayer);
MapEditPoint MapEditPixelUnder(const CMapLayer* pLayer);
// The current-chip sprite shows the current chip.
void ShowMapEditChip();

// The keys of the main step, in the order they are tested; the first held acts.
void RunMapEditKeys(TCB* pTcb);
// Pauses and hides the map, the hero and the enemies and shows the palette.
void OpenMapEditPalette();

// The lines a pick writes, by the numeric-pad key held.
void WritePickReport(MapEditPoint cCell, MapEditPoint cPixel, uint8_t nChip);
// One line per attribute bit of the chip, or "NON MAPCHR_ATR".
void PrintChipAttr(uint8_t nChip);
// The rule line before a report.
void PrintMapEditRule();
