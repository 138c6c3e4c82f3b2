#include "scene/game/enemies/ground/octopus.h"

void COctopus::Create(float, float, const char*) {}
