/*
 * Create leaves the area as it was, whatever its arguments.
 */
#include "scene/game/rockb.h"

void CRockB::Create(float, float, int) {}
