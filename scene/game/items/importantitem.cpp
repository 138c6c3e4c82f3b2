#include "scene/game/items/importantitem.h"

void CImportantItem::Create(int, float, float, int, int) {}
