#pragma once

#include <cstdint>

#include "scene/scenemgr.h"

class CSpellField;

// The game scene ("GAME", process "P_GAME"): one area at a time, stage
// changes and area restarts, events, the item screen (RS) and the pause menu
// (LS). It ends with its result in WVAR15: 1 the hero died, 2 the pause
// menu's second choice once the game is saved (a save that fails is told and
// the game goes on), 3 its third, 4 "@AREA" "EXIT" with a code other than 0,
// 0 "@AREA" "EXIT" 0, the journey's end, once the cleared game is saved (a
// save that fails is told, then the ending follows).

// Remembers the continue flag ("@SCENE" "GAME" "CONTINUE") and gives the procedure.
SCENEPROC GetGameScene(int32_t bContinue);
void GameSceneProc(int nOp, SCENEDESC* pDesc);
// P_GAME's message receiver: events 50, 51, 80, 81 and 82.
void GameReceiveMsg(CSpellField* pField, int nEvent, void* pData);

// Steps of the game task (level 3 in P_GAME).
void GameStartProc(TCB* pTcb);
void GameMainProc(TCB* pTcb);
void GameStageWaitProc(TCB* pTcb);
void GameStageWait2Proc(TCB* pTcb);
void GameAreaWaitProc(TCB* pTcb);
void GameAreaWait2Proc(TCB* pTcb);
void GameHaltProc(TCB* pTcb);
void GameHoldProc(TCB* pTcb);
void GameEventProc(TCB* pTcb);
void GameItemScreenProc(TCB* pTcb);
void GamePauseMenuProc(TCB* pTcb);
// A message of the scene's own is typed out, then waits for its closing key.
void GameNoticeProc(TCB* pTcb);
void GameNoticeCloseProc(TCB* pTcb);
void GameIdleProc(TCB* pTcb);
