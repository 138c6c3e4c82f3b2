/*
 * Holds the per-frame steps that jumping enemies share, driven by each kind's table of numbers and
 * callbacks. fX, fY is the point on the ground and cJump holds the height above it. A state calls
 * RunHopperAttack first and steps only if that returns false; the step then moves the ground point
 * and ends in PlaceHopper, unless it starts a new hop.
 */
#include "scene/game/enemies/ground/hopper.h"

#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/soundslot.h"
#include "system/process.h"
#include "system/sound/dsound.h"
#include "system/task/task.h"

namespace {

constexpr int16_t HOP_FRAME_PERIOD = 8;
constexpr int16_t SPIDER_HOPS_MIN = 60;  // counts of hopping before a landing turns to walking
constexpr int16_t AIM_PERIOD = 16;
constexpr int16_t SHOT_PERIOD = 32;
constexpr int16_t WALK_PERIOD = 64;

}  // namespace

// Draws the body above the ground point and keeps the shadow on it: fY 100 at height 12.5 puts the
// body at 87, and a shadow offset of 8 gives 108.
void PlaceHopper(CHopper& m, const HopperKind& k)
{
	const float fHeight = m.cJump.GetHeight();
	PlaceMonsBody(m, k.cMons, (int16_t)(int32_t)m.fX, (int16_t)(int32_t)(m.fY - fHeight));
	if (k.bAreaAtPoint && fHeight > 0) {
		m.cHitArea.x = m.fX + k.cMons.fAreaDx;
		m.cHitArea.y = m.fY + k.cMons.fAreaDy - fHeight;
	}
	PlaceMonsShadow(m, (int16_t)(int32_t)m.fX, (int16_t)((int32_t)m.fY + k.nShadowDy));
}

bool RunHopperAttack(TCB* pTcb, CHopper& m, const HopperKind& k, TaskFunc pHurt)
{
	if (!(m.cHitArea.nHit & HitFrom(HITGROUP_ATTACK))) return false;
	if (m.cHitArea.nKindRecv & HITKIND_BOOMERANG) {
		// A boomerang setting that matches no case falls through to ordinary damage.
		switch (k.eBoomerang) {
		case HopperBoomerang::STUN_TIMER:
			gDSound.Play(SE_KILL);
			m.nStun = k.cMons.nStunFrames;
			return false;
		case HopperBoomerang::STUN_STATE:
			gDSound.Play(SE_KILL);
			RestartMonsState(pTcb, m, k.cMons.pStun);
			return true;
		case HopperBoomerang::CLINK:
			gDSound.Play(SE_CLINK);
			return false;
		}
	}
	if (HurtMons(m, k.cMons) == MonsHit::KILLED)
		KillMons(pTcb, k.cMons);
	else
		ChangeMonsState(pTcb, pHurt);
	return true;
}

void StepHopperHop(TCB* pTcb, CHopper& m, const HopperKind& k)
{
	++m.nCount;
	// The landing callback may change the state, yet this frame still moves and places the record,
	// so the callback must not free it.
	if (!m.cJump.Move()) k.pLand(pTcb, m, k);
	if (IsMonsTick(m.nCount, HOP_FRAME_PERIOD)) AdvanceMonsFrame(m, k.cMons);
	MoveMonsOrUndo(m, k.cMons, k.fHopStep);
	PlaceHopper(m, k);
}

void LandSpider(TCB* pTcb, CHopper& m, const HopperKind& k)
{
	// Relaunching keeps the count, so it runs across bounces: a landing at 60 hops again, one at
	// 61 walks.
	if (m.nCount > SPIDER_HOPS_MIN) {
		RestartMonsState(pTcb, m, k.pWalk);
	} else {
		m.cJump.Start(k.fRelaunch);
	}
}

void StepSpiderWalk(TCB* pTcb, CHopper& m, const HopperKind& k)
{
	// A hurt in mid-hop can lead straight to walking; the rest of the fall is played here.
	if (m.cJump.GetHeight() > 0) m.cJump.Move();
	++m.nCount;
	if (IsMonsTick(m.nCount, k.nWalkFramePeriod)) AdvanceMonsFrame(m, k.cMons);
	if (k.pShoot && IsMonsTick(m.nCount, SHOT_PERIOD) && IsMonsOnScreen(m)) k.pShoot(m);
	if (IsMonsTick(m.nCount, AIM_PERIOD)) m.nDir = AimByRandomAxis((float)m.pBody->cPrm.x, (float)m.pBody->cPrm.y);
	if (IsMonsTick(m.nCount, WALK_PERIOD)) {
		m.cJump.Start(k.fRelaunch);
		// The restart also zeroes the count that LandSpider compares.
		RestartMonsState(pTcb, m, k.pHop);
		return;
	}
	MoveMonsOrUndo(m, k.cMons, k.fWalkStep);
	PlaceHopper(m, k);
}
