/*
 * Creation is a no-op: all five arguments are ignored.
 */
#include "scene/game/importantitem.h"

void CImportantItem::Create(int, float, float, int, int) {}
