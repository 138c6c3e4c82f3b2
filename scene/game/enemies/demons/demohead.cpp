#include "scene/game/enemies/armed/demohead.h"

void CDemohead::Create(int, float, float, const char*) {}
