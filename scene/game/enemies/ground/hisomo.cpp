#include "scene/game/enemies/ground/hisomo.h"

void CHisomo::Create(float, float, const char*) {}
