#pragma once

#include <cstdint>

class CScreenSprite;
struct GAMEDATA;

// The status display: life gauge, gold and the play time, shown for a GAMEDATA record; one display exists at
// a time.

class CStatus {
public:
	// The life bar and frame at (x, y), the hidden magic gauge 10 below, in the current process.
	static void CreateGauge(int16_t x, int16_t y, const GAMEDATA* pData, int nLayer);
	// The life bar and frame follow the record.
	static void UpdateGauge(const GAMEDATA* pData);
	// The life bar follows the record's life.
	static void UpdateLife(const GAMEDATA* pData);
	// The life bar's hidden bit flips.
	static void BlinkGauge();
	// The gold icon and a three-digit counter 16 to its right.
	static void CreateGold(int16_t x, int16_t y, const GAMEDATA* pData, int nLayer);
	// The counter shows the record's gold.
	static void UpdateGold(const GAMEDATA* pData);
	// The key icon and a three-digit counter 16 to its right.
	static void CreateKey(int16_t x, int16_t y, const GAMEDATA* pData, int nLayer);
	static void UpdateKey(const GAMEDATA* pData);
	// The sword and sub-item boxes and icons with the item count, in layer 15.
	static void CreateItemIcons(int16_t x, int16_t y);
	// The sword icon shows the sword level of gGAMEDATA.
	static void UpdateSword();
	// The sub-item icon, its count and the second-boomerang mark follow the record.
	static void UpdateItem(const GAMEDATA* pData);
	static void UpdateItemCount(const GAMEDATA* pData);
	// Hours, minutes and seconds of a time in milliseconds, in eight slots.
	static void CreatePlayTime(CScreenSprite** ppSlots, uint32_t nMs, int16_t x, int16_t y);
	// The slots show the time.
	static void UpdatePlayTime(CScreenSprite** ppSlots, uint32_t nMs);
};
