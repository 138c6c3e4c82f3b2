/*
 * Creation is a no-op: the number and position are ignored.
 */
#include "scene/game/invkine.h"

void CInvKine::Create(int, float, float) {}
