/*
 * Takes its five arguments unnamed and drops them without effect.
 */
#include "scene/game/objects/doorb.h"

void CDoorB::Create(int, float, float, int, int) {}
