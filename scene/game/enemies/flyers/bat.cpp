#include "scene/game/enemies/flyers/bat.h"

void CBat::Create(float, float, const char*) {}
