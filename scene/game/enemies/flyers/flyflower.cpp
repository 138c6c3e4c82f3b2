#include "scene/game/enemies/flyers/flyflower.h"

void CFlyflower::Create(float, float) {}
