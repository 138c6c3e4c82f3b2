/*
 * Lets CBigAnt::Create be called with any arguments, to no effect.
 */
#include "scene/game/bigant.h"

void CBigAnt::Create(float, float, const char*, int) {}
