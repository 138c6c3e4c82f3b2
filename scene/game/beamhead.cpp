/*
 * Makes CBeamHead::Create an empty call that sets no member.
 */
#include "scene/game/beamhead.h"

void CBeamHead::Create(int, float, float) {}
