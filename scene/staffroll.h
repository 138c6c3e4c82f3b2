#pragma once

#include "scene/scenemgr.h"

// The staff roll ("STAFFROLL", process "P_STAFFROLL"): strips of
// "data/staffroll.bmp" scroll up the screen, then the end picture waits for A or B.

constexpr int STAFFROLL_STRIP_MAX = 38;

SCENEPROC GetStaffRollScene();
void StaffRollSceneProc(int nOp, SCENEDESC* pDesc);
// The start operation: the picture, the strips, the end picture and the first task.
void StaffRollStart();

// Task steps: fade in and music, scrolling, the wait for a button.
void StaffRollFadeProc(TCB* pTcb);
void StaffRollScrollProc(TCB* pTcb);
void StaffRollWaitProc(TCB* pTcb);
