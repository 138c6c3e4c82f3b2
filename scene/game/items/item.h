#pragma once

#include <cstdint>

#include "scene/game/items/shop.h"
#include "scene/game/map/hitarea.h"
#include "system/gosservice/jump.h"
#include "system/sprite/mat33.h"

class CMapSprite;

// Item pickups: hearts, bombs, gold, arrows and the life refill. Taking one
// adds to the hero's pending counters, which the hero's counters task moves
// into the save record a unit a frame; an item the hero cannot carry more of
// stays. A placed item waits; a dropped one bounces, then blinks and
// vanishes; a shop item is paid for and shows again for the next purchase.

constexpr int ITEM_TYPE_MAX = 7;  // types 0 to 6 (the drops name them)
constexpr int ITEM_HEART = 0;
constexpr int ITEM_BOMB = 1;
constexpr int ITEM_GOLD5 = 2;
constexpr int ITEM_GOLD1 = 3;
constexpr int ITEM_BOMB4 = 4;
constexpr int ITEM_ARROWS = 5;
constexpr int ITEM_LIFE = 6;  // the life refill

constexpr int ITEM_OPT_DRIFT = 0x1;  // a dropped item drifts in a random direction

class CItem : public CShopSteps<CItem> {
public:
	// An item of the type at (x, y) in the current process: nMode above 0 a
	// shop item of that price, 0 a placed item, below 0 a dropped one. Nothing
	// is made for a type outside 0..6 or when a pool is full.
	static void Create(int nType, float x, float y, int nMode, int nFlags);

	// Task steps, beside the shop's.
	static void Wait(TCB* pTcb);
	static void Bounce(TCB* pTcb);
	static void Blink(TCB* pTcb);

	// The hero's body, or its sword or boomerang, touched the item in the last resolution.
	bool IsTouched() const;
	// The gain into the pending counters, with its sound; false when the hero cannot carry more.
	bool Get() const;
	// IsTouched, then Get: true when taken.
	bool Take() const;
	// Area and sprite let go; the caller ends the task.
	void Release();

	CMapSprite* pSprite;
	int32_t nType;
	float fX, fY;        // the sprite's place on the ground
	CJump cJump;         // a dropped item's bounce
	CVec2 cDrift;        // a dropped item's drift direction, or zero
	int32_t nCount;      // landed while bouncing, frames while blinking
	int32_t nPrice;      // the creation mode: a price above 0
	CHitArea cHitArea;   // group 6
};
