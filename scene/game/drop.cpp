/*
 * Item drops that place nothing; any drop type adjusts to 0.
 */
#include "scene/game/drop.h"

int AdjustDropType(int)
{
	return 0;
}

void DropItem(int32_t, int32_t) {}

void DropItemOrWasp(int32_t, int32_t) {}

void DropGold(int32_t, int32_t) {}

void DropArrows(int32_t, int32_t) {}

void DropBombs(int32_t, int32_t) {}
