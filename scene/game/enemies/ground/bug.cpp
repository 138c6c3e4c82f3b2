#include "scene/game/enemies/ground/bug.h"

void CBug::Create(float, float) {}
