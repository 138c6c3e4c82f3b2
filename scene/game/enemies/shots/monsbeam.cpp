/*
 * Defines two falling-hazard creators with empty bodies that ignore their arguments.
 */
#include "scene/game/enemies/shots/monsbeam.h"

void CRockFall::Create(float, float, int) {}

void CSlimFall::Create(float, float, int) {}
