#include "scene/game/enemies/flyers/flyhead2.h"

void CFlyhead2::Create(float, float, int) {}
