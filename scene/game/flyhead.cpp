/*
 * A creation call that takes two floats and an int and does nothing.
 */
#include "scene/game/flyhead.h"

void CFlyhead::Create(float, float, int) {}
