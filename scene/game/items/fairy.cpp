#include "scene/game/items/fairy.h"

void CFairy::Create(float, float, int) {}
