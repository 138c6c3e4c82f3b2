#include "scene/game/enemies/bosses/bigant.h"

void CBigAnt::Create(float, float, const char*, int) {}
