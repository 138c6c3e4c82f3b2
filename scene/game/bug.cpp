/*
 * Performs no setup in CBug::Create, so the object stays unchanged.
 */
#include "scene/game/bug.h"

void CBug::Create(float, float) {}
