/*
 * Rolls for pickups and makes them through Drop, which marks each as a dropped item. DropItem and
 * DropItemOrWasp pass their rolled type through AdjustDropType first; the gold, arrow and bomb
 * functions choose their type themselves.
 */
#include "scene/game/items/drop.h"

#include "scene/game/items/item.h"
#include "scene/game/enemies/flyers/wasp.h"
#include "system/gamedata/gamedata.h"
#include "system/random.h"

namespace {

constexpr int DROP_WASP_ROLL = 24;  // the roll of DropItemOrWasp that lets a wasp out

constexpr int MODE_DROPPED = -1;
constexpr int32_t SECOND_GOLD_DY = 8;  // DropTwoGold's second gold, below the first

void Drop(int nType, int32_t x, int32_t y, int nFlags)
{
	CItem::Create(nType, (float)x, (float)y, MODE_DROPPED, nFlags);
}

}  // namespace

int AdjustDropType(int nType)
{
	// At full life two rolls in three turn any type into a heart. This comes first, so a bomb or
	// arrow replaced here never reaches the gold tests below.
	if (gGAMEDATA.Life == gGAMEDATA.LifeMax && GetRandom() % 3 < 2) nType = ITEM_HEART;
	if ((nType == ITEM_BOMB || nType == ITEM_BOMB4) && !gGAMEDATA.HasItem(SUBITEM_BOMB)) nType = ITEM_GOLD5;
	if (nType == ITEM_ARROWS && !gGAMEDATA.HasItem(SUBITEM_BOW)) nType = ITEM_GOLD5;
	return nType;
}

void DropItem(int32_t x, int32_t y)
{
	if (GetRandom() % 4 == 0) return;
	Drop(AdjustDropType(GetRandom() % ITEM_TYPE_MAX), x, y, 0);
}

void DropItemOrWasp(int32_t x, int32_t y)
{
	const int n = GetRandom() % 48;
	// The roll doubles as the item type; rolls past the types leave nothing, except the single
	// wasp roll.
	if (n < ITEM_TYPE_MAX) Drop(AdjustDropType(n), x, y, 0);
	else if (n == DROP_WASP_ROLL) CWasp::Create((float)x, (float)y, nullptr, WASP_FROM_GRASS);
}

void DropGold(int32_t x, int32_t y)
{
	Drop(GetRandom() % 2 == 0 ? ITEM_GOLD1 : ITEM_GOLD5, x, y, ITEM_OPT_DRIFT);
}

void DropTwoGold(int32_t x, int32_t y)
{
	DropGold(x, y);
	DropGold(x, y + SECOND_GOLD_DY);
}

void DropItemAndGold(int32_t x, int32_t y)
{
	DropItem(x, y);
	DropGold(x, y);
}

void DropItemAndTwoGold(int32_t x, int32_t y)
{
	DropItem(x, y);
	DropTwoGold(x, y);
}

void DropArrows(int32_t x, int32_t y)
{
	if (GetRandom() % 4 == 0 && gGAMEDATA.HasItem(SUBITEM_BOW)) Drop(ITEM_ARROWS, x, y, ITEM_OPT_DRIFT);
}

void DropBombs(int32_t x, int32_t y)
{
	// With bombs owned, one bomb comes 1 time in 6 (1/4 * 2/3) and four bombs 1 time in 12.
	if (GetRandom() % 4 == 0 && gGAMEDATA.HasItem(SUBITEM_BOMB)) Drop(GetRandom() % 3 != 0 ? ITEM_BOMB : ITEM_BOMB4, x, y, ITEM_OPT_DRIFT);
}
