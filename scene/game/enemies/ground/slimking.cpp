#include "scene/game/enemies/ground/slimking.h"

void CSlimKing::Create(float, float, const char*) {}
