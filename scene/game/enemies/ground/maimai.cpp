#include "scene/game/enemies/ground/maimai.h"

void CMaimai::Create(float, float, const char*) {}
