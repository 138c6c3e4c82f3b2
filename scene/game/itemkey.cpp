/*
 * Creation is a no-op: its three arguments have no effect.
 */
#include "scene/game/itemkey.h"

void CItemKey::Create(int, float, float) {}
