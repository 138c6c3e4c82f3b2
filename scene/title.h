#pragma once

#include "scene/scenemgr.h"

// The title scene ("TITLE", process "P_TITLE"): "data/title.bmp" in texture
// bank 1 over a wave and a fire effect, until A is pressed.

SCENEPROC GetTitleScene();
// The end operation stops SE_RAIN.
void TitleSceneProc(int nOp, SCENEDESC* pDesc);

// Task steps: set up, the wave settling, the wait for A.
void TitleStartProc(TCB* pTcb);
void TitleFadeProc(TCB* pTcb);
void TitleWaitProc(TCB* pTcb);
