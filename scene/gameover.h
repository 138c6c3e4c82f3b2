#pragma once

#include "scene/scenemgr.h"

// The game over scene ("GAMEOVER", process "P_GAMEOVER"): whether to save,
// then whether to go on from the last save point; it leaves in WVAR15 0 to
// go on, 1 to stop.

SCENEPROC GetGameOverScene();
void GameOverSceneProc(int nOp, SCENEDESC* pDesc);

// Task steps: set up, the save question, the second question.
void GameOverStartProc(TCB* pTcb);
void GameOverSaveProc(TCB* pTcb);
void GameOverChoiceProc(TCB* pTcb);
