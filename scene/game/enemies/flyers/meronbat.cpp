#include "scene/game/enemies/flyers/meronbat.h"

void CMeronBat::Create(float, float, const char*) {}
