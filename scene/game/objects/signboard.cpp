/*
 * Takes a position, a name and an option, and returns without effect.
 */
#include "scene/game/objects/signboard.h"

void CSignboard::Create(float, float, const char*, int) {}
