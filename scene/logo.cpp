#include "scene/logo.h"

static_assert(sizeof(CLogoRowFall) <= P_TITLE_LOGO_SIZE.nTcbWorkSize, "a row-fall record fits its task's work area");

SCENEPROC GetLogoScene()
{
	return nullptr;
}

void LogoSceneProc(int, SCENEDESC*) {}

void LogoBegin() {}

void StartLogoRowFall(int32_t, float, int32_t) {}

void LogoStartProc(TCB*) {}

void LogoWaveProc(TCB*) {}

void LogoHoldProc(TCB*) {}

void LogoEndWaitProc(TCB*) {}

void LogoRowDelayProc(TCB*) {}

void LogoRowFallProc(TCB*) {}
