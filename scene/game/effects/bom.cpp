#include "scene/game/effects/bom.h"

void CBom::Create(float, float, int, int) {}
