/*
 * Puts up a sign as a pool record that holds a map sprite and a tagged hit area. Create builds all
 * the parts or undoes them again, and leaves a task in its one state, Wait. Wait polls the tag and
 * turns a touch into the sign's named event.
 */
#include "scene/game/objects/people/signboard.h"

#include "scene/framecell.h"
#include "scene/game/hero/player.h"
#include "scene/game/map/direction.h"
#include "scene/game/objects/solidobject.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sprite/sprite.h"

namespace {

constexpr int SIGN_LAYER = 9;
constexpr FrameCell SIGN_FRAME = {2, 192, 192, 16, 16};
constexpr float AREA_DY = -4, AREA_W = 16, AREA_H = 18;

static_assert(PoolBlockBytes(sizeof(CSignboard)) <= P_MONS_SIZE.nRoomBytes, "a signboard fits P_MONS's room");

}  // namespace

CSignboard* CSignboard::Create(float x, float y, const char* pName, int)
{
	TCB* pTcb = CreateRecordTask<CSignboard>(&CSignboard::Wait, SOLIDOBJ_TASK_LEVEL);
	if (!pTcb) return nullptr;
	CSignboard* p = static_cast<CSignboard*>(pTcb->pUser);
	p->pSprite = CreateFrameSprite<CMapSprite>(SIGN_FRAME, (int16_t)x, (int16_t)y, 0, SIGN_LAYER);
	CHitArea::Init(&p->cHitArea, x, y + AREA_DY, AREA_W, AREA_H, 0);
	// The area joins its group only after this check, so the failure path has no registration to
	// take back.
	if (!p->pSprite || !CHitArea::AttachTag(&p->cHitArea, TAGID_PERSON, pName)) {
		ReleaseMapSprite(p->pSprite);
		CHitArea::FreeTag(&p->cHitArea);
		delete p;
		pTcb->pPool->KillTask(pTcb);
		return nullptr;
	}
	p->cHitArea.pTag->nMsg = DIRVEC_D;
	CHitArea::Register(&p->cHitArea, HITGROUP_TAGGED);
	return p;
}

void CSignboard::Wait(TCB* pTcb)
{
	CHitTag* pTag = static_cast<CSignboard*>(pTcb->pUser)->cHitArea.pTag;
	pTag->nMsg = DIRVEC_D;  // it faces down: read from below
	if (!(pTag->nFlags & TAGFLAG_TOUCHED)) return;
	// Cleared before the event starts, so one touch runs the label once.
	pTag->nFlags &= ~TAGFLAG_TOUCHED;
	StartNamedEvent("*%s", pTag->szName);
}
