#include "scene/game/map/mapedit.h"

void StartMapEditProcess() {}

void MapEditStartProc(TCB*) {}
