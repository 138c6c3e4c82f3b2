#include "scene/game/enemies/armed/witch.h"

void CWitch::Create(int, float, float, const char*) {}
