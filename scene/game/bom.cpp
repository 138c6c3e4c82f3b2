/*
 * Drops all four arguments of CBom::Create and changes no state.
 */
#include "scene/game/bom.h"

void CBom::Create(float, float, int, int) {}
