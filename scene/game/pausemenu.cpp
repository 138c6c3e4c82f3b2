/*
 * Reports a closed menu and result 0, whatever was called before.
 */
#include "scene/game/pausemenu.h"

void OpenPauseMenu() {}

int32_t IsPauseMenuOpen()
{
	return 0;
}

int32_t GetPauseMenuResult()
{
	return 0;
}

void ClosePauseMenu() {}

void PauseMenuProc(TCB*) {}
