/*
 * Runs a hazard as a single task whose record lies in the task's own work area, so the failure
 * path of Create has just the task to kill. Create makes the sprite and registers the body, then
 * Move tries a step of one pixel and either keeps it or reverses. The sprite's coordinates are the
 * position, and the body is set from them at the end of Move.
 */
#include "scene/game/objects/hazards/jamar.h"

#include "scene/framecell.h"
#include "scene/game/map/direction.h"
#include "scene/game/objects/hazards/hazard.h"
#include "scene/game/objects/solidobject.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sprite/sprite.h"

namespace {

static_assert(sizeof(CJamar) < P_MONS_SIZE.nTcbWorkSize, "a sliding block fits its task's work area");

constexpr int LAYER = 8;
constexpr FrameCell FRAME = {2, 224, 176, 16, 16};
constexpr int16_t SIZE = 16;
constexpr int16_t BODY_D = 4, BODY_SZ = 8;

CJamar* Record(TCB* pTcb)
{
	return static_cast<CJamar*>(pTcb->pWork);
}

}  // namespace

void CJamar::Create(float x, float y, int nDir)
{
	TCB* pTcb = CreateWorkTask<CJamar>(&Move, GOS_VERIFY(sizeof(CJamar)<GOS.GetContext()->GetTcbWorkSize()));
	if (!pTcb) return;
	CJamar* p = Record(pTcb);
	p->nDir = nDir;
	p->pSprite = CreateFrameSprite<CMapSprite>(FRAME, (int16_t)x, (int16_t)y, 0, LAYER);
	if (!p->pSprite) {
		pTcb->pPool->KillTask(pTcb);
		return;
	}
	RegisterHazardArea(&p->cHitArea, (float)(p->pSprite->cPrm.x + BODY_D), (float)(p->pSprite->cPrm.y + BODY_D),
		BODY_SZ, BODY_SZ, HAZARD_BODY_KIND, HITGROUP_MONS);
}

void CJamar::Move(TCB* pTcb)
{
	CJamar* p = Record(pTcb);
	CMapSpritePrm& s = p->pSprite->cPrm;
	RingWhenStruck(p->cHitArea);
	float x = s.x, y = s.y;
	StepInDir(&x, &y, p->nDir, 1);
	// The tag test takes the whole 16 x 16 picture, the map test the middle 8 x 8, so the picture
	// can overlap a blocked cell by up to 4 pixels before it turns.
	if (FindTagInRect(x, y, SIZE, SIZE) || IsRectBlocked((int32_t)x + BODY_D, (int32_t)y + BODY_D, BODY_SZ, BODY_SZ)) {
		// The tried step is dropped, so the turn costs a frame without movement.
		p->nDir = ReverseDir(p->nDir);
	} else {
		s.x = (int16_t)x;
		s.y = (int16_t)y;
	}
	p->cHitArea.x = (float)(s.x + BODY_D);
	p->cHitArea.y = (float)(s.y + BODY_D);
}
