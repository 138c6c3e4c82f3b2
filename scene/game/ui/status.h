#pragma once

#include <cstdint>

class CScreenSprite;
struct FrameCell;
struct GAMEDATA;

// The status display: the life gauge, the gold and key counters, the sword
// and the selected sub-item with its stock, and the play time, shown for a
// GAMEDATA record in the current process's screen sprites. One display exists
// at a time; a group whose process has ended is left alone by the updates.

constexpr int STATUS_DIGIT_NUM = 3;
constexpr int STATUS_PLAYTIME_NUM = 8;  // hh:mm:ss

class CStatus {
public:
	// The life bar and its frame at (x, y), the magic gauge, never shown, 10 below.
	static void CreateGauge(int16_t x, int16_t y, const GAMEDATA* pData, int nLayer);
	// The life bar and frame follow the record.
	static void UpdateGauge(const GAMEDATA* pData);
	// 4 pixels a unit of life; no bar without life.
	static void UpdateLife(const GAMEDATA* pData);
	static void UpdateMaxLife(const GAMEDATA* pData);
	// The life bar shows or hides.
	static void BlinkGauge();

	// The gold icon and a three-digit counter 16 to its right.
	static void CreateGold(int16_t x, int16_t y, const GAMEDATA* pData, int nLayer);
	// The counter shows the record's gold.
	static void UpdateGold(const GAMEDATA* pData);
	// The same for the keys.
	static void CreateKey(int16_t x, int16_t y, const GAMEDATA* pData, int nLayer);
	static void UpdateKey(const GAMEDATA* pData);

	// Three digits 8 apart; 0 to 999 with leading zeros, anything else three "does not fit" glyphs.
	static void CreateDigits(CScreenSprite** ppSlots, int16_t x, int16_t y, int32_t nValue, int nLayer);
	static void SetDigits(CScreenSprite** ppSlots, int32_t nValue);

	// Hours, minutes and seconds of a time in milliseconds, in eight slots 8 apart on layer 0.
	static void CreatePlayTime(CScreenSprite** ppSlots, uint32_t nMs, int16_t x, int16_t y);
	// The slots show the time.
	static void UpdatePlayTime(CScreenSprite** ppSlots, uint32_t nMs);

	// The sword and sub-item boxes at (x, y) on layer 15, with their icons,
	// the stock of bombs or arrows and the second boomerang's mark.
	static void CreateItemIcons(int16_t x, int16_t y);
	// The sword of the owned sword level.
	static void UpdateSword();
	// The selected sub-item when it is owned, its stock and mark.
	static void UpdateItem(const GAMEDATA* pData);
	// Bombs or arrows, by the selection.
	static void UpdateItemCount(const GAMEDATA* pData);
};

// The picture of a play-time character (a wide glyph of bank 9, a narrow one
// of bank 2); a character without one gets the blank of bank 2.
const FrameCell& GetKanaGlyph(char c);
