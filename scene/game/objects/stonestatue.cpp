/*
 * Takes a name, a position and an option, and returns without effect.
 */
#include "scene/game/objects/stonestatue.h"

void CStoneStatue::Create(const char*, float, float, int) {}
