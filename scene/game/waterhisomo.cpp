/*
 * Create takes three arguments and returns without touching any state.
 */
#include "scene/game/waterhisomo.h"

void CWaterHisomo::Create(float, float, const char*) {}
