#pragma once

#include "scene/scenemgr.h"

// The data select scene ("DATASELECT", process "P_FILESELECT"): choose one of
// the three save slots and start, copy or erase it. Starting loads the slot
// into gGAMEDATA and ends the scene; copy and erase write the files at once.
//
// A slot whose file does not load (missing, other version, wrong sum) is
// reported and shown as a new game, and nothing is written at the start.
// Starting it starts that new game, never the game data held before; copying
// it writes nothing. A copy or erase whose file was not written shows no
// message and plays the cancel sound.

// Commands of a slot.
constexpr int DATASELECT_CMD_START = 0;
constexpr int DATASELECT_CMD_COPY = 1;
constexpr int DATASELECT_CMD_ERASE = 2;

SCENEPROC GetDataSelectScene();
void DataSelectSceneProc(int nOp, SCENEDESC* pDesc);

// Task steps, one per state of the scene.
void DataSelectStartProc(TCB* pTcb);
void DataSelectSlotProc(TCB* pTcb);
void DataSelectCommandProc(TCB* pTcb);
void DataSelectEraseProc(TCB* pTcb);
void DataSelectEraseWaitProc(TCB* pTcb);
void DataSelectEraseDoneProc(TCB* pTcb);
void DataSelectCopyProc(TCB* pTcb);
void DataSelectCopyConfirmProc(TCB* pTcb);
void DataSelectCopyWaitProc(TCB* pTcb);
void DataSelectCopyDoneProc(TCB* pTcb);
