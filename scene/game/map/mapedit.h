#pragma once

struct TCB;

// The map editor P_MAPEDIT under P_AREA, for runs with "EDIT": the mouse
// paints chips into the map layers, picks chips and blocks of chips and
// reports cells on the debug output; keys change chip attributes, save and
// reload the map, reload the stage script, restart the area, pause the
// enemies, hide layers and switch the hero's free movement; a palette shows
// the chip sheet. What it chose (chip, blocks, palette scroll) outlives areas.

// Requests P_MAPEDIT under the current process (P_AREA).
void StartMapEditProcess();
// The editor's choices as at program start.
void ResetMapEditState();

// P_MAPEDIT's steps (level 4): the entry step makes the drawables; the main
// step reads the mouse and the keys; paint and select follow a held button;
// the palette and its block take the chip sheet's cells.
void MapEditStartProc(TCB* pTcb);
void MapEditMain(TCB* pTcb);
void MapEditPaintProc(TCB* pTcb);
void MapEditSelectProc(TCB* pTcb);
void MapEditPaletteProc(TCB* pTcb);
void MapEditPaletteBlockProc(TCB* pTcb);
// The task goes on with the step once the key is up.
void MapEditWaitKeyUp(TCB* pTcb, void (*pStep)(TCB*), int nKey);
