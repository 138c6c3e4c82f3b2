/*
 * Takes a position and an option and does nothing with them.
 */
#include "scene/game/objects/rockb.h"

void CRockB::Create(float, float, int) {}
