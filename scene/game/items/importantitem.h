#pragma once

#include <cstdint>

#include "scene/game/items/shop.h"
#include "scene/game/map/hitarea.h"

class CMapSprite;

// Important items: taking one sets its bit of the owned items for good (the
// sub-items, the heart containers that raise the life maximum, the sword
// levels, the treasures) and starts the hero's item-get pose through spell
// 70. Only the hero's body takes one. An item is placed, comes out of a
// spiral of sparkles, or is sold; a sold one stays, and is refused once owned.

// What spell 70 carries while it is cast, as the hero reads it: the item
// taken (its owned-item bit) and its flags (bit 0: its label "*ITEM%02d"
// runs after the pose).
struct ItemGetMsg {
	int32_t nType;
	int32_t nFlags;
};

constexpr int IMPORTANT_OPT_LABEL = 0x1;
constexpr int32_t IMPORTANT_HEART_FIRST = 20;  // the heart containers, 20 to 24
constexpr int32_t IMPORTANT_HEART_LAST = 24;
constexpr float IMPORTANT_SPIRAL_RADIUS = 100;

class CImportantItem : public CShopSteps<CImportantItem> {
public:
	// Item nType at (x, y) in the current process: nMode 0 placed, below 0
	// appearing out of a spiral, above 0 sold at that price; nOption bit 0
	// asks for its label after the pose. Nothing is made for a type without a
	// picture or when a pool is full.
	static void Create(int nType, float x, float y, int nMode, int nOption);
	// The picture of a type, the hero's to hold up; one without a picture is empty.
	static const FrameCell& GetSprite(int nType);

	// Task steps, beside the shop's.
	static void Wait(TCB* pTcb);
	static void Appear(TCB* pTcb);
	static void Spiral(TCB* pTcb);
	static void Sparkle(TCB* pTcb);

	bool IsTouched() const;
	// The bit, and what the sword levels and heart containers change at once;
	// false when it is owned already.
	bool Get() const;
	bool Take() const;
	// Area and sprite let go, then spell 70; the caller ends the task.
	void Release();
	// Spell 70 with the item's type and flags.
	void CastItemGet() const;
	// A sale casts spell 70 at once: the item stays.
	void Sold() const { CastItemGet(); }

	CMapSprite* pSprite;
	int32_t nType;
	float fX, fY;        // the sprite's place: 8 above the given point
	int32_t nCount;
	int32_t nPrice;      // the creation mode: a price above 0
	int32_t nFlags;
	CHitArea cHitArea;   // group 6
	float fRadius;       // of the spiral
	float fAngle;
};
