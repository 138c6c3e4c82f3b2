/*
 * Cycles a boulder through Wait, Start and Roll. Start puts it back at the spawn point, draws a
 * drift and shows it; Roll moves it until its body reports being far off screen, then hides it for
 * Wait or releases it for good. The ground position fX, fY and the height from cJump are kept
 * apart, and Place joins them: the quad and body rise with the hop while the shadow stays on the
 * ground. The body belongs to a hit group just while the boulder is shown.
 */
#include "scene/game/objects/hazards/rock.h"

#include "scene/framecell.h"
#include "scene/game/draw/bouldershape.h"
#include "scene/game/draw/rotatedquad.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/map.h"
#include "scene/game/objects/hazards/hazard.h"
#include "scene/soundslot.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/random.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"

namespace {

static_assert(PoolBlockBytes(sizeof(CRock)) <= P_MONS_SIZE.nRoomBytes, "a rolling boulder fits P_MONS's room");

constexpr int QUAD_LAYER = 3;
constexpr float SIZE = 32;
constexpr float BODY_D = 4, BODY_SZ = 24;
constexpr float SHADOW_DY = 24;
constexpr int16_t WAIT_FRAMES = 120;
constexpr float HOP_GRAVITY = 0.12f, HOP_LAUNCH = 2.5f;
constexpr int16_t BOUNCES_PER_DRAW = 3;
constexpr float FALL_STEP = 0.5f, DRIFT_STEP = 0.8f, SPIN_STEP = 0.1f;

CRock* Record(TCB* pTcb)
{
	return static_cast<CRock*>(pTcb->pUser);
}

int32_t DrawDrift()
{
	// The remainder 0 or 1 on top of DIRVEC_L, which is 2, gives 2 for left or 3 for right.
	return GetRandom() % 2 + DIRVEC_L;
}

}  // namespace

void CRock::Create(float x, float y, int nOption)
{
	TCB* pTcb = CreateRecordTask<CRock>(nOption & ROCK_ONCE ? &Start : &Wait, SOLIDOBJ_TASK_LEVEL);
	if (!pTcb) return;
	CRock* p = Record(pTcb);
	// About half the boulders start with the wait already served and roll as soon as their spawn
	// point is near the view; the others first count 120 frames.
	p->nCount = GetRandom() & 1 ? 0 : WAIT_FRAMES;
	p->fSpawnX = p->fX = x;
	p->fSpawnY = p->fY = y;
	p->nFlags = nOption;
	p->nDrift = DIRVEC_L;
	p->cJump.Reset();
	p->cJump.Start(HOP_LAUNCH);
	p->cJump.SetGravity(HOP_GRAVITY);
	p->pQuad = CreateBoulderQuad((nOption & ROCK_LOWER_ROW) != 0, QUAD_LAYER);
	p->pShadow = CreateBoulderShadow(x, y + SHADOW_DY, SPR_HIDE);
	// The body is filled in but not registered, so it can hurt nobody before Show puts it in its
	// group.
	CHitArea::Init(&p->cHitArea, x + BODY_D, y + BODY_D, BODY_SZ, BODY_SZ, HAZARD_HEAVY_KIND);
	if (!p->pQuad || !p->pShadow) {
		p->Release(pTcb);
		return;
	}
	p->Place();
	SetSpriteHidden(p->pQuad, true);
}

void CRock::Show(bool bShown)
{
	SetSpriteHidden(pQuad, !bShown);
	SetSpriteHidden(pShadow, !bShown);
	if (!bShown) {
		CHitArea::Unregister(&cHitArea);
		return;
	}
	// Words of its last roll would end this one at once.
	CHitArea::Init(&cHitArea, cHitArea.x, cHitArea.y, BODY_SZ, BODY_SZ, HAZARD_HEAVY_KIND);
	CHitArea::Register(&cHitArea, HITGROUP_MONS);
}

void CRock::Place()
{
	const float h = cJump.GetHeight();
	// The quad turns about its centre, half of SIZE from the corner. Map y grows downward, so the
	// height is subtracted.
	PlaceQuadCorners(&pQuad->cPrm, BOULDER_CORNERS, SIZE, fAngle, fX + SIZE / 2, fY - h + SIZE / 2);
	cHitArea.x = fX + BODY_D;
	cHitArea.y = fY + BODY_D - h;
	pShadow->cPrm.x = (int16_t)fX;
	pShadow->cPrm.y = (int16_t)(fY + SHADOW_DY);
}

void CRock::Wait(TCB* pTcb)
{
	CRock* p = Record(pTcb);
	// The body has to be back at the spawn point for the view test below, which would otherwise
	// measure the place where the boulder rolled out.
	p->fX = p->fSpawnX;
	p->fY = p->fSpawnY;
	p->cHitArea.x = p->fX + BODY_D;
	p->cHitArea.y = p->fY + BODY_D;
	p->pShadow->cPrm.x = (int16_t)p->fX;
	p->pShadow->cPrm.y = (int16_t)(p->fY + SHADOW_DY);
	// The count stops at 120, so a boulder whose spawn point is far off can wait any length of
	// time without overflow.
	if (p->nCount < WAIT_FRAMES) ++p->nCount;
	// Out of every group while it waits: the view test is its own.
	const CHitArea& a = p->cHitArea;
	if (p->nCount >= WAIT_FRAMES &&
		!(GetOffscreenBits((int32_t)a.x, (int32_t)a.y, (int32_t)a.w, (int32_t)a.h) & HIT_OFFSCREEN_FAR))
		pTcb->pPool->ChangeTask(pTcb, &Start);
}

void CRock::Start(TCB* pTcb)
{
	CRock* p = Record(pTcb);
	p->nCount = 0;
	p->nBounce = 0;
	p->cJump.Start(HOP_LAUNCH);
	p->nDrift = DrawDrift();
	p->fX = p->fSpawnX;
	p->fY = p->fSpawnY;
	p->Place();
	p->Show(true);
	pTcb->pPool->ChangeTask(pTcb, &Roll);
}

void CRock::Roll(TCB* pTcb)
{
	CRock* p = Record(pTcb);
	if (p->cHitArea.nHit & HIT_OFFSCREEN_FAR) {
		if (p->nFlags & ROCK_ONCE) {
			// Release deletes the record, so p must not be used after it.
			p->Release(pTcb);
			return;
		}
		p->nCount = 0;
		p->Show(false);
		pTcb->pPool->ChangeTask(pTcb, &Wait);
		return;
	}
	RingWhenStruck(p->cHitArea);
	if (!p->cJump.Move()) {
		gDSound.Play(SE_CRASH);
		// Landings 1, 2 and 3 after a draw swap the side; the fourth makes nBounce 4, which is
		// over 3, so the side is drawn anew, perhaps the same one, and the count restarts.
		if (++p->nBounce > BOUNCES_PER_DRAW) {
			p->nDrift = DrawDrift();
			p->nBounce = 0;
		} else {
			p->nDrift = p->nDrift == DIRVEC_L ? DIRVEC_R : DIRVEC_L;
		}
		p->cJump.Start(HOP_LAUNCH);
	}
	p->fY += FALL_STEP;
	// Drift and spin share one sign, so the boulder turns the way it travels.
	const float fSide = p->nDrift == DIRVEC_L ? -1.0f : 1.0f;
	p->fX += DRIFT_STEP * fSide;
	p->fAngle += SPIN_STEP * fSide;
	p->Place();
}

void CRock::Release(TCB* pTcb)
{
	// A waiting boulder's body is in no group, marked by HIT_GROUP_MAX, and has nothing to leave.
	if (cHitArea.nGroup != HIT_GROUP_MAX) CHitArea::Unregister(&cHitArea);
	ReleaseMapQuad(pQuad);
	ReleaseMapSprite(pShadow);
	delete this;
	pTcb->pPool->KillTask(pTcb);
}
