#include "scene/game/items/item.h"

void CItem::Create(int, float, float, int, int) {}
