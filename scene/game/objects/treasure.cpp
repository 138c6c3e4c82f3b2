/*
 * Takes a position, a name and an option, and returns without effect.
 */
#include "scene/game/objects/treasure.h"

void CTreasure::Create(float, float, const char*, int) {}
