#include "scene/game/enemies/monshit.h"

#include "scene/game/enemies/monsstep.h"
#include "system/process.h"
#include "system/sound/dsound.h"
#include "system/task/task.h"

namespace {

bool IsBoomerang(const CMons& m, const MonsKind& k)
{
	return (k.nHitRules & MONSHIT_BOOMERANG_STUNS) && (m.cHitArea.nKindRecv & HITKIND_BOOMERANG);
}

bool IsKillingArrow(const CMons& m, const MonsKind& k)
{
	return (k.nHitRules & MONSHIT_ARROW_KILLS) && (m.cHitArea.nKindRecv & HITKIND_ARROW);
}

bool IsAttacked(const CMons& m)
{
	return (m.cHitArea.nHit & HIT_BY_PLAYER_ATTACK) != 0;
}

void ChangeMonsState(TCB* pTcb, TaskFunc pState)
{
	pTcb->pPool->ChangeTask(pTcb, pState);
}

}  // namespace

MonsHit HurtMons(CMons& m, const MonsKind& k)
{
	m.nHp = k.pDamage(m.nHp, m.cHitArea.nKindRecv);
	if (m.nHp <= 0) return MonsHit::KILLED;
	m.nCount = 0;
	gDSound.Play(SE_MONS_HURT);
	SetMonsTint(m, true);
	return MonsHit::HURT;
}

MonsHit TestMonsHits(CMons& m, const MonsKind& k)
{
	if (IsAttacked(m)) {
		if (IsBoomerang(m, k)) {
			gDSound.Play(SE_MONS_DEATH);
			m.nStun = k.nStunFrames;
		} else if (IsKillingArrow(m, k)) {
			return MonsHit::KILLED;
		} else {
			return HurtMons(m, k);
		}
	}
	if (m.nStun >= 1) {
		m.nCount = 0;
		gDSound.Play(SE_MONS_DEATH);
		return MonsHit::STUNNED;
	}
	return MonsHit::NONE;
}

void KillMons(TCB* pTcb, const MonsKind& k)
{
	gDSound.Play(SE_MONS_DEATH);
	k.pDie(pTcb);
	pTcb->pPool->KillTask(pTcb);
}

bool FollowMonsHit(TCB* pTcb, const MonsKind& k, MonsHit eHit)
{
	switch (eHit) {
	case MonsHit::NONE: return false;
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

void StepMonsStun(TCB* pTcb, CMons& m, const MonsKind& k)
{
	++m.nCount;
	if (--m.nStun < 0) {
		m.nStun = 0;
		ChangeMonsState(pTcb, k.pWander);
		return;
	}
	if (!IsAttacked(m)) return;
	if (IsBoomerang(m, k)) {
		m.nCount = 0;
		gDSound.Play(SE_MONS_DEATH);
	} else if (IsKillingArrow(m, k)) {
		KillMons(pTcb, k);
	} else {
		FollowMonsHit(pTcb, k, HurtMons(m, k));
	}
}
