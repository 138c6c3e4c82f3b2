/*
 * Stands a chest on the map and opens it once when touched. Create starts the task in Wait for a
 * shut chest, or in Open for one already opened, so the latter cannot reach the label. Wait
 * watches the tag for a touch, changes the picture and the step, and starts the named event. The
 * record sits in the task's work area, so unlike the doors it needs no delete.
 */
#include "scene/game/objects/doors/treasure.h"

#include "scene/framecell.h"
#include "scene/game/hero/player.h"
#include "scene/game/objects/solidobject.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sprite/sprite.h"

namespace {

// After the hero's step of the same frame.
constexpr int TREASURE_TASK_LEVEL = 5;
constexpr int TREASURE_LAYER = 9;
constexpr float TREASURE_SIZE = 16;
constexpr FrameCell SHUT_FRAME = {1, 128, 32, 16, 16};
constexpr FrameCell OPEN_FRAME = {1, 144, 32, 16, 16};

static_assert(sizeof(CTreasure) < P_EFFECT_SIZE.nTcbWorkSize, "a chest fits its task's work area in P_EFFECT");

CTreasure* Chest(TCB* pTcb)
{
	return static_cast<CTreasure*>(pTcb->pWork);
}

}  // namespace

CTreasure* CTreasure::Create(float x, float y, const char* pName, int nFlags)
{
	const bool bOpen = (nFlags & TREASURE_OPEN) != 0;
	// The first step and the picture below both follow bOpen and must agree, as Open does not
	// change the picture.
	TCB* pTcb = CreateWorkTask<CTreasure>(bOpen ? &CTreasure::Open : &CTreasure::Wait,
		GOS_VERIFY(sizeof(CTreasure)<GOS.GetContext()->GetTcbWorkSize()), TREASURE_TASK_LEVEL);
	if (!pTcb) return nullptr;
	CTreasure* p = Chest(pTcb);
	p->pSprite =
		CreateFrameSprite<CMapSprite>(bOpen ? OPEN_FRAME : SHUT_FRAME, (int16_t)x, (int16_t)y, 0, TREASURE_LAYER);
	CHitArea::Init(&p->cHitArea, x, y, TREASURE_SIZE, TREASURE_SIZE, 0);
	// The area is registered after this test, so giving back the sprite, the tag and the task is
	// enough.
	if (!p->pSprite || !CHitArea::AttachTag(&p->cHitArea, TAGID_CHEST, pName)) {
		if (p->pSprite) GOS.GetContext()->cSpriteMgr.Release(p->pSprite);
		CHitArea::FreeTag(&p->cHitArea);
		GOS.GetContext()->cTaskPool.KillTask(pTcb);
		return nullptr;
	}
	CHitArea::Register(&p->cHitArea, HITGROUP_TAGGED);
	return p;
}

void CTreasure::Wait(TCB* pTcb)
{
	CTreasure* p = Chest(pTcb);
	CHitTag* pTag = p->cHitArea.pTag;
	if (!(pTag->nFlags & TAGFLAG_TOUCHED)) return;
	// What came while it was shut and is not the touch (a dash, a push) is gone.
	pTag->nFlags &= TAGFLAG_DISABLED;
	ShowFrame(&p->pSprite->cPrm, OPEN_FRAME);
	// With Open as the next step, the label is started once however long the touch lasts.
	GOS.GetContext()->cTaskPool.ChangeTask(pTcb, &CTreasure::Open);
	StartNamedEvent("*%s", pTag->szName);
}

void CTreasure::Open(TCB* pTcb)
{
	// Drops each new touch, so none stays on the tag of an open chest.
	Chest(pTcb)->cHitArea.pTag->nFlags &= ~TAGFLAG_TOUCHED;
}
