#include "scene/game/enemies/armed/soldier.h"

void CSoldier::Create(int, float, float, const char*) {}
