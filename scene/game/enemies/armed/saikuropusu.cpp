#include "scene/game/enemies/armed/saikuropusu.h"

void CSaikuropusu::Create(float, float, const char*) {}
