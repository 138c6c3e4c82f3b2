/*
 * A creation call that ignores both its floats and makes nothing.
 */
#include "scene/game/flyflower.h"

void CFlyflower::Create(float, float) {}
