/*
 * Create has an empty body: it ignores its arguments and makes nothing.
 */
#include "scene/game/treasure.h"

void CTreasure::Create(float, float, const char*, int) {}
