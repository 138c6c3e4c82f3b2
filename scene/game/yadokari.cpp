/*
 * Create takes three arguments and returns without touching any state.
 */
#include "scene/game/yadokari.h"

void CYadokari::Create(float, float, const char*) {}
