/*
 * Defines an empty Create that ignores its arguments and has no effect.
 */
#include "scene/game/objects/invkine.h"

void CInvKine::Create(int, float, float) {}
