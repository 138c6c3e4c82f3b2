/*
 * A creation call that ignores its three arguments and makes nothing.
 */
#include "scene/game/fairy.h"

void CFairy::Create(float, float, int) {}
