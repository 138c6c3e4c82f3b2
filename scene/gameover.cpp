#include "scene/gameover.h"

SCENEPROC GetGameOverScene()
{
	return nullptr;
}

void GameOverSceneProc(int, SCENEDESC*) {}

void GameOverStartProc(TCB*) {}

void GameOverSaveProc(TCB*) {}

void GameOverChoiceProc(TCB*) {}
