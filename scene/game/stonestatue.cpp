/*
 * Create has an empty body: it ignores its arguments and makes nothing.
 */
#include "scene/game/stonestatue.h"

void CStoneStatue::Create(const char*, float, float, int) {}
