/*
 * The scene lookup returns null for any number, and the scene, message and task procedures return
 * at once, so a task running one of them does nothing in its step.
 */
#include "scene/game/gamescene.h"

SCENEPROC GetGameScene(int32_t)
{
	return nullptr;
}

void GameSceneProc(int, SCENEDESC*) {}

void GameReceiveMsg(CSpellField*, int, void*) {}

void GameStartProc(TCB*) {}

void GameMainProc(TCB*) {}

void GameStageWaitProc(TCB*) {}

void GameStageWait2Proc(TCB*) {}

void GameAreaWaitProc(TCB*) {}

void GameAreaWait2Proc(TCB*) {}

void GameHaltProc(TCB*) {}

void GameHoldProc(TCB*) {}

void GameEventProc(TCB*) {}

void GameItemScreenProc(TCB*) {}

void GamePauseMenuProc(TCB*) {}

void GameIdleProc(TCB*) {}
