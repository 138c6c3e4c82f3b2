#include "scene/title.h"

SCENEPROC GetTitleScene()
{
	return nullptr;
}

void TitleSceneProc(int, SCENEDESC*) {}

void TitleStartProc(TCB*) {}

void TitleFadeProc(TCB*) {}

void TitleWaitProc(TCB*) {}
