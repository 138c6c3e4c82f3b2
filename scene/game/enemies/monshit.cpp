/*
 * Turns the hit words that an enemy's area received into a change of its state. The tests weigh
 * the kinds received against the row's rules and give a MonsHit, which FollowMonsHit turns into
 * knock-back, stun or death. The two hit blocks join both halves for ordinary states, while the
 * stun steps run a shorter set of tests of their own. The states share nCount as their clock, so a
 * knock-back or stun started here begins with it at 0. nStun is separate and lasts across state
 * changes until IsMonsStunOver runs it out.
 */
#include "scene/game/enemies/monshit.h"

#include "scene/game/enemies/monsstep.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/process.h"
#include "system/sound/dsound.h"
#include "system/task/task.h"

namespace {

bool HasRule(const MonsKind& k, uint32_t nRule)
{
	return (k.nHitRules & nRule) != 0;
}

bool IsBoomerangUnder(const CMons& m, const MonsKind& k, uint32_t nRule)
{
	return HasRule(k, nRule) && (m.cHitArea.nKindRecv & HITKIND_BOOMERANG);
}

bool IsBoomerang(const CMons& m, const MonsKind& k)
{
	return IsBoomerangUnder(m, k, MONSHIT_BOOMERANG_STUNS);
}

bool IsKillingArrow(const CMons& m, const MonsKind& k)
{
	return HasRule(k, MONSHIT_ARROW_KILLS) && (m.cHitArea.nKindRecv & HITKIND_ARROW);
}

// The kinds received that hurt: a kind that only fire hurts takes nothing
// from the blows that clink on it in the same frame.
uint32_t HurtingKinds(const CMons& m, const MonsKind& k)
{
	return HasRule(k, MONSHIT_FIRE_ONLY) ? m.cHitArea.nKindRecv & HITKIND_FIRE : m.cHitArea.nKindRecv;
}

bool IsClinking(const CMons& m, const MonsKind& k)
{
	return HasRule(k, MONSHIT_FIRE_ONLY) && HurtingKinds(m, k) == 0;
}

// A boomerang on a stunned enemy: the stun's counter again from 0.
void RestartStunCount(CMons& m)
{
	m.nCount = 0;
	gDSound.Play(SE_KILL);
}

}  // namespace

bool IsMonsAttacked(const CMons& m, const MonsKind& k)
{
	// nHitNew counts a lasting contact once, while nHit counts it again in each frame the attack
	// still touches.
	const uint32_t nHit = HasRule(k, MONSHIT_NEWLY_HIT) ? m.cHitArea.nHitNew : m.cHitArea.nHit;
	return (nHit & HitFrom(HITGROUP_ATTACK)) && !IsBoomerangUnder(m, k, MONSHIT_BOOMERANG_IGNORED);
}

bool IsMonsStruck(const CMons& m)
{
	return (m.cHitArea.nHit & HitFrom(HITGROUP_ATTACK)) != 0;
}

bool IsMonsShieldPushed(const CMons& m)
{
	return (m.cHitArea.nHit & HitFrom(HITGROUP_SHIELD)) && (m.cHitArea.nKindRecv & HITKIND_HARD);
}

bool IsMonsHeavyBash(const CMons& m)
{
	return IsMonsShieldPushed(m) && (m.cHitArea.nKindRecv & HITKIND_HEAVY);
}

void DeflectMonsBlow(const CMons& m)
{
	if (m.cHitArea.nHitNew & HitFrom(HITGROUP_ATTACK)) gDSound.Play(SE_CLINK);
}

bool GuardMons(const CMons& m)
{
	const int16_t px = m.cHitArea.nPushX, py = m.cHitArea.nPushY;
	// Facing down with a push of (0, 5), the attacker is above and so behind, and the blow gets
	// through. A push of 0 along the facing axis counts as guarded.
	const bool bFromBehind = (m.nDir == DIRVEC_D && py > 0) || (m.nDir == DIRVEC_U && py < 0) ||
		(m.nDir == DIRVEC_L && px < 0) || (m.nDir == DIRVEC_R && px > 0);
	if (bFromBehind) return false;
	DeflectMonsBlow(m);
	return true;
}

MonsHit HurtMons(CMons& m, const MonsKind& k)
{
	// pDamage takes the present HP and the kinds and returns the HP left. At 0 or less the counter
	// and the flash are left alone, as no knock-back follows to end the flash.
	m.nHp = k.pDamage(m.nHp, HurtingKinds(m, k));
	if (m.nHp <= 0) return MonsHit::KILLED;
	m.nCount = 0;
	gDSound.Play(SE_HIT);
	SetMonsFlash(m, k, true);
	return MonsHit::HURT;
}

MonsHit TestMonsAttack(CMons& m, const MonsKind& k)
{
	if (!IsMonsAttacked(m, k)) return MonsHit::NONE;
	if (IsBoomerang(m, k)) {
		gDSound.Play(SE_KILL);
		// Only the timer is set here. TestMonsHits then finds it running and answers STUNNED in
		// the same frame, while the shielded block first looks for a push.
		m.nStun = k.nStunFrames;
		return MonsHit::NONE;
	}
	if (IsBoomerangUnder(m, k, MONSHIT_BOOMERANG_STATE)) {
		m.nCount = 0;
		gDSound.Play(SE_KILL);
		return MonsHit::STUNNED;
	}
	if (IsKillingArrow(m, k)) return MonsHit::KILLED;
	// This must come before HurtMons, which would restart the counter and flash the body even
	// though no hurting kind was received.
	if (IsClinking(m, k)) {
		gDSound.Play(SE_CLINK);
		return MonsHit::NONE;
	}
	return HurtMons(m, k);
}

// A clink goes on to the stun test too: the kinds whose blows clink have no stun.
MonsHit TestMonsHits(CMons& m, const MonsKind& k)
{
	const MonsHit eHit = TestMonsAttack(m, k);
	if (eHit != MonsHit::NONE || m.nStun < 1) return eHit;
	m.nCount = 0;
	gDSound.Play(SE_KILL);
	return MonsHit::STUNNED;
}

void KillMons(TCB* pTcb, const MonsKind& k)
{
	gDSound.Play(HasRule(k, MONSHIT_DEFEAT_SOUND) ? SE_BOSS_HIT : SE_KILL);
	// The death routine is handed the task, so it has to run before KillTask ends it.
	k.pDie(pTcb);
	pTcb->pPool->KillTask(pTcb);
}

bool FollowMonsHit(TCB* pTcb, const MonsKind& k, MonsHit eHit)
{
	switch (eHit) {
	case MonsHit::NONE: return false;
	// No counter reset is needed in these cases, because the tests that give HURT and STUNNED have
	// already set it to 0.
	case MonsHit::HURT: ChangeMonsState(pTcb, k.pKnockBack); break;
	case MonsHit::STUNNED: ChangeMonsState(pTcb, k.pStun); break;
	case MonsHit::KILLED: KillMons(pTcb, k); break;
	}
	return true;
}

bool RunMonsHitBlock(TCB* pTcb, CMons& m, const MonsKind& k)
{
	return FollowMonsHit(pTcb, k, TestMonsHits(m, k));
}

bool RunMonsShieldedHitBlock(TCB* pTcb, CMons& m, const MonsKind& k)
{
	// TestMonsAttack is used rather than TestMonsHits so that the push is tested before a running
	// stun. A push leaves nStun as it is, so the stun can still follow when this block next runs.
	if (FollowMonsHit(pTcb, k, TestMonsAttack(m, k))) return true;
	if (IsMonsShieldPushed(m)) {
		if (HasRule(k, MONSHIT_DASH_HURTS) && (m.cHitArea.nKindRecv & HITKIND_HEAVY))
			return FollowMonsHit(pTcb, k, HurtMons(m, k));
		RestartMonsState(pTcb, m, k.pKnockBack);
		return true;
	}
	if (m.nStun <= 0) return false;
	RestartMonsState(pTcb, m, k.pStun);
	return true;
}

bool StepMonsStun(TCB* pTcb, CMons& m, const MonsKind& k)
{
	++m.nCount;
	// The timer is lowered before it is tested: from 3 it gives three stunned frames, and the
	// fourth call ends the stun.
	if (IsMonsStunOver(m)) {
		ResumeMonsState(pTcb, m, k, k.pWander);
		return true;
	}
	if (!IsMonsAttacked(m, k)) return false;
	if (IsBoomerang(m, k)) {
		RestartStunCount(m);
	} else if (IsKillingArrow(m, k)) {
		KillMons(pTcb, k);
	} else {
		FollowMonsHit(pTcb, k, HurtMons(m, k));
	}
	return false;
}

// Here nCount is itself the stun's clock, so a boomerang that restarts it does lengthen the stun:
// with nEnd 100, a hit at 60 gives a further 100 frames. Contact is read by IsMonsStruck, so the
// row's rules on new contacts and ignored boomerangs do not apply.
void StepMonsTimedStun(TCB* pTcb, CMons& m, const MonsKind& k, int16_t nEnd)
{
	if (++m.nCount > nEnd) {
		ResumeMonsState(pTcb, m, k, k.pWander);
		return;
	}
	if (!IsMonsStruck(m)) return;
	if (m.cHitArea.nKindRecv & HITKIND_BOOMERANG)
		RestartStunCount(m);
	else
		FollowMonsHit(pTcb, k, HurtMons(m, k));
}
