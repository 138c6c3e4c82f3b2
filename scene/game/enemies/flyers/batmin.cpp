#include "scene/game/enemies/flyers/batmin.h"

void CBatMin::Create(float, float, const char*, int) {}
