#include "scene/game/enemies/flyers/beamhead.h"

void CBeamHead::Create(int, float, float) {}
