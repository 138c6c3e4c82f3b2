#include "scene/game/enemies/armed/demomask.h"

void CDemoMask::Create(float, float, const char*) {}
