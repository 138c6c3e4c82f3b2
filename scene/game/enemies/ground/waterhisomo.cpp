/*
 * A creator that ignores its arguments, so a call changes nothing.
 */
#include "scene/game/enemies/ground/waterhisomo.h"

void CWaterHisomo::Create(float, float, const char*) {}
