#include "scene/game/enemies/bosses/crab.h"

void CCrab::Create(float, float, const char*) {}
