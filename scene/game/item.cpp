/*
 * Creation is a no-op: it makes nothing and returns nothing.
 */
#include "scene/game/item.h"

void CItem::Create(int, float, float, int, int) {}
