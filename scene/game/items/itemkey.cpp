/*
 * Lets a key wait in a single task step until the hero's body or sword touches it. Get then marks
 * the key's number as taken and queues one key for the hero, and EndPickup releases area and
 * sprite before it kills the task.
 */
#include "scene/game/items/itemkey.h"

#include "scene/game/items/pickup.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/sound/dsound.h"

namespace {

constexpr int KEY_LAYER = 8;
constexpr FrameCell KEY_FRAME = {1, 176, 0, 8, 16};

static_assert(sizeof(CItemKey) < PICKUP_WORK_SIZE, "a key fits a task's work area");

}  // namespace

void CItemKey::Create(int nId, float x, float y)
{
	// The number indexes the key flags in Get, so one outside their bit count is turned away
	// before anything is made.
	if (!GOS_VERIFY(nId >= 0 && nId < gGAMEDATA.FlagKey.bits_num)) return;
	if (!GOS_VERIFY(sizeof(CItemKey)<GOS.GetContext()->GetTcbWorkSize())) return;
	CItemKey* p = CreatePickup<CItemKey>(&CItemKey::Wait, KEY_FRAME, (int16_t)x, (int16_t)y, 0, KEY_LAYER);
	if (!p) return;
	p->nId = nId;
	p->fX = x;
	p->fY = y;
	CHitArea::Init(&p->cHitArea, x, y, KEY_FRAME.w, KEY_FRAME.h, 0);
	CHitArea::Register(&p->cHitArea, HITGROUP_ITEM);
}

bool CItemKey::Get()
{
	if (!IsPickupTouched(cHitArea, HITKIND_SWORD)) return false;
	// The flag is set at once, while the key itself goes to a pending counter. Nothing here
	// refuses a key whose flag is already set.
	gGAMEDATA.FlagKey[nId] = 1;
	gAPPWORK.AddKey += 1;
	gDSound.Play(SE_TICK);
	return true;
}

void CItemKey::Release()
{
	CHitArea::Unregister(&cHitArea);
	FreePickupSprite(pSprite);
	pSprite = nullptr;
}

void CItemKey::Wait(TCB* pTcb)
{
	CItemKey* p = static_cast<CItemKey*>(pTcb->pWork);
	if (p->Get()) EndPickup(p, pTcb);
}
