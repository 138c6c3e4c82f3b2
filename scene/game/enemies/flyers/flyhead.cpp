#include "scene/game/enemies/flyers/flyhead.h"

void CFlyhead::Create(float, float, int) {}
