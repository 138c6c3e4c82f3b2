/*
 * Both editor entry points are empty and change nothing.
 */
#include "scene/game/mapedit.h"

void StartMapEditProcess() {}

void MapEditStartProc(TCB*) {}
