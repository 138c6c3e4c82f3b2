/*
 * Builds chains from parts that each own a task, a record and a matrix. The CreateNN functions
 * differ in the step function they hand to Create, and the SwingNN functions in the phase step and
 * the local matrix they hand to Swing. Swing advances the phase, multiplies the local matrix by
 * the parent's and sets body and sprite from the result, so motion passes down the chain through
 * the pParent pointers. The tail is one shared pointer, stored together with a reference to the
 * process that owns it.
 */
#include "scene/game/objects/hazards/takansetu.h"

#include <cmath>

#include "scene/game/objects/hazards/chainlink.h"
#include "scene/game/objects/hazards/hazard.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processref.h"
#include "system/processsize.h"
#include "system/sprite/sprite.h"

namespace {

static_assert(PoolBlockBytes(sizeof(CTakansetu)) <= P_MONS_SIZE.nRoomBytes, "a chain part fits P_MONS's room");

constexpr float HALF = CHAIN_BODY_SZ / 2;
constexpr int32_t FREEZE_FRAMES = 180;
constexpr float PHASE_STEP = 0.02f, SLIDE_STEP = 0.04f;
constexpr float SLIDE_SWING = 0.5f;

// The tail lives in the pool of the process that made it: once that process
// has ended the chain has no tail.
CMat33* gpTail = nullptr;
ProcessRef gTailOwner = {nullptr, 0};

CTakansetu* Record(TCB* pTcb)
{
	return static_cast<CTakansetu*>(pTcb->pUser);
}

CMat33 Rigid(const CTakansetu& c)
{
	return MakeTranslate33(c.fDx, c.fDy);
}

CMat33 Spin(const CTakansetu& c)
{
	// The turn is applied before the offset, so the part's own point stays at (fDx, fDy) and what
	// hangs from its frame goes round it.
	return Mul33(MakeRotate33(c.fPhase), MakeTranslate33(c.fDx, c.fDy));
}

CMat33 Slide(const CTakansetu& c)
{
	// The factor runs from 0.5 to 1.5: with fDx 16 the part slides between 8 and 24, while fDy
	// holds still.
	return MakeTranslate33((std::sin(c.fPhase) * SLIDE_SWING + 1) * c.fDx, c.fDy);
}

CMat33 Sway(const CTakansetu& c)
{
	// The cosine itself is the angle, from 1 to -1 radian, and phase 0 is one end of the swing.
	return Mul33(MakeRotate33(std::cos(c.fPhase)), MakeTranslate33(c.fDx, c.fDy));
}

CMat33 Frame(const CMat33& cLocal, const CMat33* pParent)
{
	return pParent ? Mul33(cLocal, *pParent) : cLocal;
}

}  // namespace

void CTakansetu::Make()
{
	SetTail(nullptr);
}

CMat33* CTakansetu::GetTail()
{
	// The owner is checked before the pointer is handed out, since the matrix lies in a record of
	// that process's pool.
	return gpTail && ResolveProcessRef(gTailOwner) ? gpTail : nullptr;
}

void CTakansetu::SetTail(CMat33* pTail)
{
	gpTail = pTail;
	gTailOwner = MakeProcessRef(pTail ? GOS.GetContext() : nullptr);
}

CMat33* CTakansetu::Create(TaskFunc pStep, CMat33* pParent, float dx, float dy)
{
	TCB* pTcb = CreateRecordTask<CTakansetu>(pStep, SOLIDOBJ_TASK_LEVEL);
	if (!pTcb) return nullptr;
	CTakansetu* p = Record(pTcb);
	p->pParent = pParent;
	p->fDx = dx;
	p->fDy = dy;
	// A part made in its parent's frame steps before the parent: it starts in its own frame at phase 0,
	// and stands there until it first steps.
	p->cMatrix = Frame(Rigid(*p), pParent);
	const CVec2 at = p->Corner();
	p->pSprite = CreateChainLinkSprite(at.x, at.y);
	if (!p->pSprite) {
		// The body is not registered yet, so the record and the task are all there is to give
		// back.
		delete p;
		pTcb->pPool->KillTask(pTcb);
		return nullptr;
	}
	RegisterChainBody(&p->cHitArea, at.x, at.y);
	// The pointer leads into the part's record. Children keep it as pParent and read it at their
	// steps, so a parent has to live as long as they do.
	return &p->cMatrix;
}

CVec2 CTakansetu::Corner() const
{
	const CVec2 at = Transform2(cMatrix, CVec2(0, 0));
	return CVec2(at.x - HALF, at.y - HALF);
}

CMat33* CTakansetu::Create00(CMat33* pParent, float dx, float dy)
{
	return Create(&Swing00, pParent, dx, dy);
}

CMat33* CTakansetu::Create01(CMat33* pParent, float dx, float dy)
{
	return Create(&Swing01, pParent, dx, dy);
}

CMat33* CTakansetu::Create02(CMat33* pParent, float dx, float dy)
{
	return Create(&Swing02, pParent, dx, dy);
}

CMat33* CTakansetu::Create03(CMat33* pParent, float dx, float dy)
{
	return Create(&Swing03, pParent, dx, dy);
}

void CTakansetu::Swing(TCB* pTcb, float fStep, CMat33 (*pLocal)(const CTakansetu& c))
{
	CTakansetu* p = Record(pTcb);
	RingWhenStruck(p->cHitArea);
	// It takes a new hit from the attack group and the explosion kind together. A second bomb sets
	// the count to 180 again and does not add to it.
	if ((p->cHitArea.nHitNew & HitFrom(HITGROUP_ATTACK)) && (p->cHitArea.nKindRecv & HITKIND_EXPLOSION))
		p->nFreeze = FREEZE_FRAMES;
	// The phase holds its value while frozen, so the motion later goes on from the same point
	// without a jump.
	if (p->nFreeze > 0)
		--p->nFreeze;
	else
		p->fPhase += fStep;
	// The matrix is rebuilt during a freeze too, so a frozen part still follows a moving parent.
	p->cMatrix = Frame(pLocal(*p), p->pParent);
	const CVec2 at = p->Corner();
	p->cHitArea.x = at.x;
	p->cHitArea.y = at.y;
	p->pSprite->cPrm.x = (int16_t)at.x;
	p->pSprite->cPrm.y = (int16_t)at.y;
}

void CTakansetu::Swing00(TCB* pTcb)
{
	Swing(pTcb, PHASE_STEP, &Rigid);
}

void CTakansetu::Swing01(TCB* pTcb)
{
	Swing(pTcb, PHASE_STEP, &Spin);
}

void CTakansetu::Swing02(TCB* pTcb)
{
	Swing(pTcb, SLIDE_STEP, &Slide);
}

void CTakansetu::Swing03(TCB* pTcb)
{
	Swing(pTcb, PHASE_STEP, &Sway);
}
