/*
 * Carries out what the slime kinds share: bouncing, hopping, taking hits and splitting. A hit
 * found by RunSlimHits usually leads to StepSlimKnockBack, which sends the slime back to its walk
 * or on to StepSlimSplit, where it leaves its brood and ends. The record's nCount times these
 * steps.
 */
#include "scene/game/enemies/ground/slimfamily.h"

#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/soundslot.h"
#include "system/process.h"
#include "system/sound/dsound.h"
#include "system/task/task.h"

namespace {

// Each step and the one after it, 135 degrees clockwise on screen.
constexpr MonsTurn BOUNCE_TURNS[MONS_TURNS] = {
	{-1, -1, 1, 0},
	{1, 0, -1, 1},
	{-1, 1, 0, -1},
	{0, -1, 1, 1},
	{1, 1, -1, 0},
	{-1, 0, 1, -1},
	{1, -1, 0, 1},
	{0, 1, -1, -1},
};

constexpr int16_t BOUNCE_FRAME_END = 40;  // a new frame every 41 counts
constexpr int16_t BOUNCE_MOVE_PERIOD = 2;

}  // namespace

void MakeSlimBrood(const SlimBrood& b, float x, float y)
{
	for (int i = 0; i < b.nCount; ++i) b.pCreate(x + b.pAt[i].dx, y + b.pAt[i].dy);
}

bool MoveSlimBouncer(CMonsStepper& m, const MonsKind& k, int32_t nSpeed)
{
	const bool bBlocked = MoveMonsStepOrUndo(m, k, nSpeed);
	if (bBlocked) TurnMonsStep(m, BOUNCE_TURNS);
	PlaceMonsAtPoint(m, k);
	return bBlocked;
}

void StepSlimBounce(CMonsStepper& m, const MonsKind& k)
{
	if (++m.nCount > BOUNCE_FRAME_END) {
		// Counts 40 and 0 are both even, so the slime moves in two frames running when the count
		// wraps.
		m.nCount = 0;
		AdvanceMonsFrame(m, k);
	}
	if (!IsMonsTick(m.nCount, BOUNCE_MOVE_PERIOD)) return;
	MoveSlimBouncer(m, k, 1);
}

bool RunSlimHits(TCB* pTcb, CMons& m, const SlimKind& k)
{
	if (m.cHitArea.nHit & HitFrom(HITGROUP_ATTACK)) {
		gDSound.Play(SE_HIT);
		// Even with no HP left it goes through the knock-back; StepSlimKnockBack chooses between
		// walk and split when that ends.
		m.nHp = k.cMons.pDamage(m.nHp, m.cHitArea.nKindRecv);
		SetMonsTint(m, true);
	} else if (IsMonsHeavyBash(m)) {
		MakeSlimBrood(k.cBash, m.fX, m.fY);
		KillMons(pTcb, k.cMons);
		return true;
	} else if (!IsMonsShieldPushed(m)) {
		return false;
	}
	RestartMonsState(pTcb, m, k.cMons.pKnockBack);
	return true;
}

void StepSlimKnockBack(TCB* pTcb, CMons& m, const SlimKind& k)
{
	if (IsMonsKnockBackOver(pTcb, m, k.cMons, m.nHp > 0 ? k.cMons.pWander : k.pSplit)) return;
	PushMonsBack(m, k.cMons);
	PlaceMonsAtPoint(m, k.cMons);
}

void StepSlimSplit(TCB* pTcb, CMons& m, const SlimKind& k)
{
	if (StepMonsPause(m)) {
		MakeSlimBrood(k.cSplit, m.fX, m.fY);
		KillMons(pTcb, k.cMons);
		return;
	}
	if (IsMonsTick(m.nCount, SLIM_FRAME_PERIOD)) AdvanceMonsFrame(m, k.cMons);
	PushMonsBack(m, k.cMons);
	PlaceMonsAtPoint(m, k.cMons);
}

void StepSlimHop(CMons& m, const SlimKind& k)
{
	++m.nCount;
	if (IsMonsTick(m.nCount, SLIM_FRAME_PERIOD)) AdvanceMonsFrame(m, k.cMons);
	// The turn precedes the move, so a hop due on the same count already takes the new direction:
	// with periods 32 and 8, the hops at 32, 40, 48 and 56 share one direction, 16 pixels in all
	// if nothing blocks them.
	if (IsMonsTick(m.nCount, k.nTurnPeriod)) m.nDir = k.bAims ? AimByRandomAxis(m.fX, m.fY) : RandomMonsDir();
	if (!IsMonsTick(m.nCount, k.nHopPeriod)) return;
	if (MoveMonsOrUndo(m, k.cMons, k.fHopStep)) m.nDir = RandomMonsDir();
	PlaceMonsAtPoint(m, k.cMons);
}
