#include "scene/game/enemies/ground/mushroom.h"

void CMushroom::Create(float, float, const char*) {}
