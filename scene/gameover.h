#pragma once

#include "scene/scenemgr.h"

// The game over scene ("GAMEOVER", process "P_GAMEOVER"): whether to save,
// then a second choice that it leaves in WVAR15 (0 upper, 1 lower).

SCENEPROC GetGameOverScene();
void GameOverSceneProc(int nOp, SCENEDESC* pDesc);

// Task steps: set up, the save question, the second question.
void GameOverStartProc(TCB* pTcb);
void GameOverSaveProc(TCB* pTcb);
void GameOverChoiceProc(TCB* pTcb);
