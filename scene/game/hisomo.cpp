/*
 * Creation is a no-op: the position and the string are ignored.
 */
#include "scene/game/hisomo.h"

void CHisomo::Create(float, float, const char*) {}
