/*
 * A creation call that takes three arguments and returns without using them.
 */
#include "scene/game/godeye.h"

void CGodEye::Create(float, float, int) {}
