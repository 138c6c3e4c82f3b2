#include "scene/game/enemies/bosses/ryuu.h"

void CRyuu::Create(float, float, const char*, int) {}
