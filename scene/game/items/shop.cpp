/*
 * Payment runs through the pending gold counter: Pay lowers it, and CanPay counts a negative
 * balance there as debt.
 */
#include "scene/game/items/shop.h"

#include <algorithm>

#include "scene/game/effects/effect.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"

namespace {

constexpr int16_t PRICE_DY = 8;
constexpr int PRICE_MODE = 0;  // stays
constexpr int PRICE_LAYER = 7;

}  // namespace

bool CanPay(int32_t nPrice)
{
	// Pending income is ignored and only debt counts: with 50 gold, AddGold at -20 and a price of
	// 40, 30 remains and the sale is refused.
	return gGAMEDATA.Gold + std::min(gAPPWORK.AddGold, 0) >= nPrice;
}

void Pay(int32_t nPrice)
{
	gAPPWORK.AddGold -= nPrice;
}

void ShowPrice(float x, float y, int32_t nPrice)
{
	CEffNumeral::Create((int16_t)x, (int16_t)(y + PRICE_DY), nPrice, PRICE_MODE, PRICE_LAYER);
}
