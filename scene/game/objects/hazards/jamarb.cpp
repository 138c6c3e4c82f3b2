/*
 * Drives a two-state hazard in which Shoot and Return hand the task to each other whenever Move
 * reports an obstacle. Move does the turning itself, so a state has just to switch. The sprite's
 * position, nDir and nCount carry over from one state to the next.
 */
#include "scene/game/objects/hazards/jamarb.h"

#include "scene/framecell.h"
#include "scene/game/map/direction.h"
#include "scene/game/objects/hazards/hazard.h"
#include "scene/game/objects/solidobject.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sprite/sprite.h"

namespace {

static_assert(sizeof(CJamarB) < P_MONS_SIZE.nTcbWorkSize, "a piston block fits its task's work area");

constexpr int LAYER = 8;
constexpr int DIR_COUNT = 4;
constexpr FrameCell FRAMES[DIR_COUNT] = {
	{2, 192, 144, 32, 16}, {2, 192, 160, 32, 16}, {2, 192, 112, 16, 32}, {2, 208, 112, 16, 32}};
constexpr int16_t BODY_D = 4;
constexpr int16_t SHOOT_STEP = 3, RETURN_STEP = 1;
constexpr int32_t MAP_W = 31, MAP_H = 15;  // the map test's rectangle, whatever the direction

CJamarB* Record(TCB* pTcb)
{
	return static_cast<CJamarB*>(pTcb->pWork);
}

}  // namespace

void CJamarB::Create(float x, float y, int nDir)
{
	if (!GOS_VERIFY(nDir >= 0 && nDir<DIR_COUNT)) return;
	TCB* pTcb = CreateWorkTask<CJamarB>(&Shoot, GOS_VERIFY(sizeof(CJamarB)<GOS.GetContext()->GetTcbWorkSize()));
	if (!pTcb) return;
	CJamarB* p = Record(pTcb);
	p->nDir = nDir;
	const FrameCell& f = FRAMES[nDir];
	p->pSprite = CreateFrameSprite<CMapSprite>(f, (int16_t)x, (int16_t)y, 0, LAYER);
	if (!p->pSprite) {
		pTcb->pPool->KillTask(pTcb);
		return;
	}
	// The body is the picture less 4 pixels on each side: 24 x 8 for a 32 x 16 frame, 8 x 24 for a
	// 16 x 32 one.
	RegisterHazardArea(&p->cHitArea, (float)(p->pSprite->cPrm.x + BODY_D), (float)(p->pSprite->cPrm.y + BODY_D),
		f.w - 2 * BODY_D, f.h - 2 * BODY_D, HAZARD_HEAVY_KIND, HITGROUP_MONS);
}

bool CJamarB::Move(int16_t n)
{
	CMapSpritePrm& s = pSprite->cPrm;
	float x = s.x, y = s.y;
	StepInDir(&x, &y, nDir, n);
	const bool bBlocked = IsRectBlocked((int32_t)x, (int32_t)y, MAP_W, MAP_H) ||
		FindTagInRect(x, y, cHitArea.w, cHitArea.h);
	if (bBlocked) {
		// A step is kept whole or not at all, so a shot of 3 pixels can end with a gap of up to 2
		// before the obstacle.
		nDir = ReverseDir(nDir);
	} else {
		s.x = (int16_t)x;
		s.y = (int16_t)y;
		cHitArea.x = (float)(s.x + BODY_D);
		cHitArea.y = (float)(s.y + BODY_D);
	}
	return bBlocked;
}

void CJamarB::Shoot(TCB* pTcb)
{
	CJamarB* p = Record(pTcb);
	RingWhenStruck(p->cHitArea);
	++p->nCount;
	// Move has already reversed nDir here, so Return sets out the other way.
	if (p->Move(SHOOT_STEP)) pTcb->pPool->ChangeTask(pTcb, &Return);
}

void CJamarB::Return(TCB* pTcb)
{
	CJamarB* p = Record(pTcb);
	RingWhenStruck(p->cHitArea);
	++p->nCount;
	// The parity test comes first, so Move runs on odd counts alone. Shoot's count goes on:
	// blocked at 10, the first step back comes at 11; blocked at 11, it comes at 13.
	if ((p->nCount & 1) && p->Move(RETURN_STEP)) pTcb->pPool->ChangeTask(pTcb, &Shoot);
}
