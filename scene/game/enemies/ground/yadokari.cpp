#include "scene/game/enemies/ground/yadokari.h"

void CYadokari::Create(float, float, const char*) {}
