/*
 * Handles the pickups that refill life, bombs, gold and arrows. Create reads the type's row in
 * ITEMS for the picture and size, and the sign of nMode chooses between Wait, Bounce and the
 * inherited Shop. Get uses the same row to refuse or grant the gain, which goes to a pending
 * counter in gAPPWORK and not to the save record. Bounce hands over to Blink once the jump is
 * spent, and both of these share nCount with different meanings.
 */
#include "scene/game/items/item.h"

#include "scene/framecell.h"
#include "scene/game/items/pickup.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/sound/dsound.h"

namespace {

constexpr int ITEM_LAYER = 7;
constexpr float ITEM_LAUNCH = 4.0f;
constexpr float ITEM_DRIFT_SPEED = 0.4f;
constexpr int16_t ARROWS_RAISE = 8;       // the arrows are drawn this much above their place
constexpr int32_t BLINK_FROM = 120;       // frames on the ground before a dropped item blinks
constexpr int32_t BLINK_LAST = 240;       // and its last frame
// In Bounce nCount is a flag that holds 0 or this value; Blink uses the same field as a frame
// counter.
constexpr int32_t LANDED = 1;

// What a type looks like, what it gives and when the hero cannot take it.
struct ItemRow {
	FrameCell cCell;
	int32_t APPWORK::*pAdd;   // the pending counter it adds to
	int32_t nGain;
	int32_t GAMEDATA::*pHave;  // refused while this reached pMax; null: never refused
	int32_t GAMEDATA::*pMax;
	int nSound;
};

// Rows are indexed directly by type, so their order has to match the ITEM_ constants: row 5 is
// ITEM_ARROWS and adds 8 arrows. The two gold rows have no limit and are never refused.
constexpr ItemRow ITEMS[ITEM_TYPE_MAX] = {
	{{1, 224, 0, 8, 8}, &APPWORK::AddLife, 2, &GAMEDATA::Life, &GAMEDATA::LifeMax, SE_BLIP},
	{{1, 192, 0, 16, 8}, &APPWORK::AddBom, 1, &GAMEDATA::Bom, &GAMEDATA::BomMax, SE_BLIP},
	{{1, 240, 0, 8, 12}, &APPWORK::AddGold, 5, nullptr, nullptr, SE_COIN},
	{{1, 248, 0, 8, 12}, &APPWORK::AddGold, 1, nullptr, nullptr, SE_TICK},
	{{1, 192, 8, 16, 8}, &APPWORK::AddBom, 4, &GAMEDATA::Bom, &GAMEDATA::BomMax, SE_BLIP},
	{{1, 192, 16, 16, 16}, &APPWORK::AddArrow, 8, &GAMEDATA::Arrow, &GAMEDATA::ArrowMax, SE_BLIP},
	{{1, 224, 0, 16, 8}, &APPWORK::AddLife, 6, &GAMEDATA::Life, &GAMEDATA::LifeMax, SE_BLIP},
};

// An item lives in its task's work area, in whichever process drops it.
static_assert(sizeof(CItem) < PICKUP_WORK_SIZE, "an item fits a task's work area");

CItem* Record(TCB* pTcb)
{
	return static_cast<CItem*>(pTcb->pWork);
}

TaskFunc FirstState(int nMode)
{
	if (nMode > 0) return &CItem::Shop;
	if (nMode == 0) return &CItem::Wait;
	return &CItem::Bounce;
}

}  // namespace

void CItem::Create(int nType, float x, float y, int nMode, int nFlags)
{
	if (!GOS_VERIFY(nType >= 0 && nType < ITEM_TYPE_MAX)) return;
	if (!GOS_VERIFY(sizeof(CItem)<GOS.GetContext()->GetTcbWorkSize())) return;
	const ItemRow& row = ITEMS[nType];
	const float fTop = nType == ITEM_ARROWS ? y - ARROWS_RAISE : y;
	CItem* p = CreatePickup<CItem>(FirstState(nMode), row.cCell, (int16_t)x, (int16_t)fTop, 0, ITEM_LAYER);
	if (!p) return;
	p->nType = nType;
	p->fX = x;
	p->fY = fTop;
	p->cJump.Reset();
	// The jump is started in each mode, but only Bounce advances it.
	p->cJump.Start(ITEM_LAUNCH);
	p->cDrift = (nFlags & ITEM_OPT_DRIFT) ? RandomDirVector() : CVec2(0, 0);
	p->nCount = 0;
	p->nPrice = nMode;
	CHitArea::Init(&p->cHitArea, x, y, row.cCell.w, row.cCell.h, 0);
	CHitArea::Register(&p->cHitArea, HITGROUP_ITEM);
	if (nMode > 0) ShowPrice(x, y, nMode);
}

bool CItem::IsTouched() const
{
	return IsPickupTouched(cHitArea, HITKIND_SWORD | HITKIND_BOOMERANG);
}

bool CItem::Get() const
{
	const ItemRow& row = ITEMS[nType];
	// Only the stored amount is compared, not what is still pending. With 7 of 8 bombs a four-bomb
	// item is accepted and adds its full 4 to AddBom.
	if (row.pHave && gGAMEDATA.*row.pHave >= gGAMEDATA.*row.pMax) return false;
	gAPPWORK.*row.pAdd += row.nGain;
	gDSound.Play(row.nSound);
	return true;
}

bool CItem::Take() const
{
	return IsTouched() && Get();
}

void CItem::Release()
{
	CHitArea::Unregister(&cHitArea);
	FreePickupSprite(pSprite);
	pSprite = nullptr;
}

void CItem::Wait(TCB* pTcb)
{
	CItem* p = Record(pTcb);
	if (p->Take()) EndPickup(p, pTcb);
}

void CItem::Bounce(TCB* pTcb)
{
	CItem* p = Record(pTcb);
	// The item cannot be taken during its first arc; from the first landing on it can, also while
	// in the air between bounces.
	if (p->nCount == LANDED && p->Take()) {
		EndPickup(p, pTcb);
		return;
	}
	if (!p->cJump.Move()) {
		p->nCount = LANDED;
		if (!p->cJump.Bound()) {
			// Blink counts frames from 0, so the landed flag must not carry over. The rest of this
			// step still runs and places the sprite once more.
			p->nCount = 0;
			pTcb->pPool->ChangeTask(pTcb, &Blink);
		}
	}
	// The position is kept in floats because the drift is under a pixel a frame; added to whole
	// pixels, 0.4 would be cut off each time.
	p->fX += ITEM_DRIFT_SPEED * p->cDrift.x;
	p->fY += ITEM_DRIFT_SPEED * p->cDrift.y;
	CMapSpritePrm& prm = p->pSprite->cPrm;
	prm.x = (int16_t)p->fX;
	// Screen y grows downward, so height is subtracted. The area below takes the same values and
	// rises with the picture.
	prm.y = (int16_t)(p->fY - p->cJump.GetHeight());
	p->cHitArea.x = prm.x;
	p->cHitArea.y = prm.y;
}

void CItem::Blink(TCB* pTcb)
{
	CItem* p = Record(pTcb);
	// A touch is tested before the count moves, so an item can still be taken on the call that
	// would expire it. Untouched, it flickers from count 120 to 240 and ends at 241.
	if (p->Take() || ++p->nCount > BLINK_LAST) {
		EndPickup(p, pTcb);
		return;
	}
	if (p->nCount >= BLINK_FROM) ToggleSpriteHidden(p->pSprite);
}
