#include "scene/game/enemies/flyers/demoeye.h"

void CDemoEye::Create(float, float, int) {}
