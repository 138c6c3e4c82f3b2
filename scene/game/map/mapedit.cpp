/*
 * Runs the map editor as one task whose step function is exchanged as the user acts. The entry
 * step makes the sprites and passes on to the main step, which turns a left press into painting, a
 * right press into picking and selecting, and otherwise looks at the keys. Painting and selecting
 * go back to the main step when their button is released. The steps share gMapEdit, so what a pick
 * or the palette leaves there decides what the next stroke paints.
 */
#include "scene/game/map/mapedit.h"

#include <algorithm>

#include "scene/framecell.h"
#include "scene/game/map/map.h"
#include "scene/game/map/mapeditstate.h"
#include "scene/game/map/maplayer.h"
#include "system/control/ctldevkeybord.h"
#include "system/control/mouse.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sprite/spriteflags.h"

namespace {
constexpr int MAPEDIT_LEVEL = 4;
constexpr int MAPEDIT_SPRITE_LAYER = 0;  // over the game
// The palette shows the sheet's rectangle (0, 0, 255, 255).
constexpr FrameCell PALETTE_SHEET = {0, 0, 0, 255, 255};

const CKeyReader gKeys;

void ChangeStep(TCB* pTcb, TaskFunc pStep)
{
	pTcb->pPool->ChangeTask(pTcb, pStep);
}

// While this step runs, the main step does not, so a key held down does not repeat its action.
void WaitKeyUpProc(TCB* pTcb)
{
	if (!IsMapEditKeyDown(gMapEdit.nWaitKey)) ChangeStep(pTcb, gMapEdit.pAfterWait);
}

// Sheet cell (x, y) goes to map cell (x + i, y + j) for every cell of the block.
void PaintBlock(CMapLayer* pLayer, MapEditPoint cAt)
{
	// Both corners belong to the block: x0 = 2 and x1 = 4 paint three columns.
	const MapEditBlock& b = gMapEdit.cPaletteBlock;
	for (int i = 0; i <= b.x1 - b.x0; ++i)
		for (int j = 0; j <= b.y1 - b.y0; ++j)
			pLayer->SetChip(MapEditSheetChip({b.x0 + i, b.y0 + j}), cAt.x + i, cAt.y + j);
}

// Row by row from the block's top-left cell, reading what this copy wrote already.
void CopyBlock(CMapLayer* pLayer, MapEditPoint cAt)
{
	// Source and target are the same layer, chosen by the keys held while painting and not by
	// those held at the pick. If the target overlaps to the right, the source changes under the
	// copy: cells 0 to 2 copied to cell 1 fill cells 1 to 3 with the chip of cell 0.
	const MapEditBlock& b = gMapEdit.cMapBlock;
	for (int j = 0; j <= b.y1 - b.y0; ++j)
		for (int i = 0; i <= b.x1 - b.x0; ++i) pLayer->SetChip(pLayer->GetChip(b.x0 + i, b.y0 + j), cAt.x + i, cAt.y + j);
}

void Pick()
{
	const CMapLayer* pLayer = MapEditLayer();
	const MapEditPoint cCell = MapEditCellUnder(pLayer);
	gMapEdit.nChip = pLayer->GetChip(cCell.x, cCell.y);
	ShowMapEditChip();
	// Painting prefers the palette block to the map block, so the old palette choice has to go
	// before a picked chip or block can take effect.
	gMapEdit.cPaletteBlock.Collapse();
	WritePickReport(cCell, MapEditPixelUnder(pLayer), gMapEdit.nChip);
	gMapEdit.cMapBlock = {cCell.x, cCell.y, cCell.x + 1, cCell.y + 1};
}

// MapT has no scroll of its own: it scrolls with MapB.
const CMapLayer& ScrollOf(const CMapLayer* pLayer)
{
	return pLayer == &MapE ? MapE : MapB;
}

// The selection box over the map block, in screen pixels of the layer's scroll.
void ShowSelection(const CMapLayer* pLayer)
{
	FrameMapEditBlock(gMapEdit.cSelection, gMapEdit.cMapBlock, pLayer->GetScrollX(), pLayer->GetScrollY());
	gMapEdit.cSelection.Show();
}
}  // namespace

MapEditState gMapEdit;

// The far corner can't pass the first one. With x0 = 5 and the pointer over column 3, x1 stays 5
// and the block is one column wide.
void MapEditBlock::SetFar(MapEditPoint c)
{
	x1 = std::max(c.x, x0);
	y1 = std::max(c.y, y0);
}

void FrameMapEditBlock(CScreenBox& cBox, const MapEditBlock& b, int nScrollX, int nScrollY)
{
	// The far edge is one cell further because x1 and y1 are inside the block. With 16-pixel
	// chips, columns 2 to 4 and a scroll of 10 give a box from 22 to 70.
	cBox.SetCorners((int16_t)(b.x0 * MAP_CHIP_SZ - nScrollX), (int16_t)(b.y0 * MAP_CHIP_SZ - nScrollY),
		(int16_t)((b.x1 + 1) * MAP_CHIP_SZ - nScrollX), (int16_t)((b.y1 + 1) * MAP_CHIP_SZ - nScrollY));
}

bool IsMapEditKeyDown(int nKey)
{
	return gKeys.IsDown(nKey);
}

const CMouseState& MapEditMouse()
{
	return *gMouse.GetState();
}

// Shift wins when both keys are held. The keys are read on each call, so the layer can change in
// the middle of a stroke.
CMapLayer* MapEditLayer()
{
	if (IsMapEditKeyDown(MAPEDIT_KEY_SHIFT)) return &MapT;
	if (IsMapEditKeyDown(MAPEDIT_KEY_CTRL)) return &MapE;
	return &MapB;
}

MapEditPoint MapEditCellUnder(const CMapLayer* pLayer)
{
	const CMapLayer& scroll = ScrollOf(pLayer);
	const CMouseState& m = MapEditMouse();
	// The fine scroll is added before the division, since the first cell on screen may be partly
	// cut off. With 16-pixel chips, scroll cell 3, fine scroll 10 and the mouse at 20, (20 + 10) /
	// 16 is 1 and the cell is 4.
	return {scroll.GetScrollCellX() + (m.nX + scroll.GetScrollFineX()) / MAP_CHIP_SZ,
		scroll.GetScrollCellY() + (m.nY + scroll.GetScrollFineY()) / MAP_CHIP_SZ};
}

MapEditPoint MapEditPixelUnder(const CMapLayer* pLayer)
{
	const CMapLayer& scroll = ScrollOf(pLayer);
	const CMouseState& m = MapEditMouse();
	return {m.nX + scroll.GetScrollX(), m.nY + scroll.GetScrollY()};
}

void ShowMapEditChip()
{
	if (gMapEdit.pChipSprite) ShowFrame(&gMapEdit.pChipSprite->cPrm, GetChipPicture(gMapEdit.nChip));
}

void StartMapEditProcess()
{
	StartProcess("P_MAPEDIT", P_MAPEDIT_SIZE, nullptr, &MapEditStartProc, MAPEDIT_LEVEL, nullptr, 0);
}

// Replaces the whole state, with the sprite pointers and the waiting step as well as the choices.
void ResetMapEditState()
{
	gMapEdit = MapEditState{};
}

void MapEditStartProc(TCB* pTcb)
{
	// The state outlives the area, so the sprites are made from the stored scroll and chip. The
	// sheet moves opposite to its scroll: column 2 with 16-pixel chips puts it at x = -32. It
	// stays hidden until the palette opens.
	gMapEdit.pSheet = CreateFrameSprite<CScreenSprite>(PALETTE_SHEET, (int16_t)(-MAP_CHIP_SZ * gMapEdit.nColumn),
		(int16_t)(-MAP_CHIP_SZ * gMapEdit.nRow), SPR_PAL8 | SPR_HIDE, MAPEDIT_SPRITE_LAYER);
	gMapEdit.cCursor.Create(0, 0, MAP_CHIP_SZ, MAP_CHIP_SZ);
	gMapEdit.cCursor.Hide();
	gMapEdit.pChipSprite =
		CreateFrameSprite<CScreenSprite>(GetChipPicture(gMapEdit.nChip), 0, 0, SPR_PAL8, MAPEDIT_SPRITE_LAYER);
	gMapEdit.cSelection.Create(0, 0, MAP_CHIP_SZ, MAP_CHIP_SZ);
	gMapEdit.cSelection.Hide();
	ChangeStep(pTcb, &MapEditMain);
}

// A press returns at once, so a mouse action and a key action don't both happen in one run.
void MapEditMain(TCB* pTcb)
{
	const CMouseState& m = MapEditMouse();
	if (m.bChanged && m.nLeft == MOUSE_PRESSED) {
		ChangeStep(pTcb, &MapEditPaintProc);
		return;
	}
	if (m.bChanged && m.nRight == MOUSE_PRESSED) {
		Pick();
		ChangeStep(pTcb, &MapEditSelectProc);
		return;
	}
	RunMapEditKeys(pTcb);
}

void MapEditPaintProc(TCB* pTcb)
{
	const CMouseState& m = MapEditMouse();
	if (!m.bChanged) return;
	if (m.nLeft == MOUSE_UP) {
		ChangeStep(pTcb, &MapEditMain);
		return;
	}
	CMapLayer* pLayer = MapEditLayer();
	const MapEditPoint cCell = MapEditCellUnder(pLayer);
	// The order sets the priority: a palette block, then a map block, then the single chip.
	if (gMapEdit.cPaletteBlock.IsSelected())
		PaintBlock(pLayer, cCell);
	else if (gMapEdit.cMapBlock.IsSelected())
		CopyBlock(pLayer, cCell);
	else
		pLayer->SetChip(gMapEdit.nChip, cCell.x, cCell.y);
}

void MapEditSelectProc(TCB* pTcb)
{
	const CMouseState& m = MapEditMouse();
	if (!m.bChanged) return;
	if (m.nRight == MOUSE_UP) {
		// The box goes, but cMapBlock stays as the source for the next stroke.
		gMapEdit.cSelection.Hide();
		ChangeStep(pTcb, &MapEditMain);
		return;
	}
	// Shift needs no case here, because MapT scrolls with MapB and the cell under the pointer is
	// the same for both.
	const CMapLayer* pLayer = IsMapEditKeyDown(MAPEDIT_KEY_CTRL) ? &MapE : &MapB;
	gMapEdit.cMapBlock.SetFar(MapEditCellUnder(pLayer));
	ShowSelection(pLayer);
}

// There is one slot for the key and one for the step, so a second call replaces the first wait.
void MapEditWaitKeyUp(TCB* pTcb, void (*pStep)(TCB*), int nKey)
{
	gMapEdit.nWaitKey = nKey;
	gMapEdit.pAfterWait = pStep;
	ChangeStep(pTcb, &WaitKeyUpProc);
}
