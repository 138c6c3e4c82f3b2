/*
 * The functions do nothing, and IsItemScreenOpen returns 0 even after OpenItemScreen.
 */
#include "scene/game/itemscreen.h"

void OpenItemScreen() {}

int32_t IsItemScreenOpen()
{
	return 0;
}

void CloseItemScreen() {}

void ItemScreenBuild() {}

void ItemScreenSelect() {}

void ItemScreenSlideInProc(TCB*) {}

void ItemScreenProc(TCB*) {}

void ItemScreenSlideOutProc(TCB*) {}
