#include "scene/game/enemies/ground/blackman.h"

void CBlackman::Create(float, float, const char*) {}
