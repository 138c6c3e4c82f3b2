#include "scene/game/items/itemkey.h"

void CItemKey::Create(int, float, float) {}
