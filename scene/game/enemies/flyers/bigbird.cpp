#include "scene/game/enemies/flyers/bigbird.h"

void CBigBird::Create(float, float, const char*) {}
