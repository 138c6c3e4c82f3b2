/*
 * A creation call that returns at once, whatever its three arguments are.
 */
#include "scene/game/flyhead2.h"

void CFlyhead2::Create(float, float, int) {}
