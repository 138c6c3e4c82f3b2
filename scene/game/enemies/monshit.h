#pragma once

#include "scene/game/enemies/mons.h"

// What a player attack does to an enemy, by the kind's row. The tests read
// the words of the last hit resolution, so a hit shows a frame after the contact.

enum class MonsHit {
	NONE,     // nothing changed the state
	HURT,     // HP left: counter 0, SE_HIT, the body flashes
	STUNNED,  // the stun timer runs: counter 0, SE_KILL
	KILLED,   // SE_KILL; the caller runs the death and ends the task
};

// A player attack in the last resolution by the row's rules: only a new
// contact where the row says so, and no boomerang where the row ignores it.
bool IsMonsAttacked(const CMons& m, const MonsKind& k);

// The hit block's first test, a player attack by the row's rules: a
// boomerang that stuns sets the timer (SE_KILL) and NONE is returned, so
// that the state's other tests follow; one that takes the stun state at once
// gives STUNNED; an arrow kills; a blow that is no fire clinks; any other damages.
MonsHit TestMonsAttack(CMons& m, const MonsKind& k);
// The hit block's tests in order: a player attack, then a running stun.
MonsHit TestMonsHits(CMons& m, const MonsKind& k);
// The damage of the attack kinds received that hurt (only fire's, where only
// fire hurts): HURT or KILLED.
MonsHit HurtMons(CMons& m, const MonsKind& k);

// The outcome's state: knock-back, stun or death. True when the step ends here.
bool FollowMonsHit(TCB* pTcb, const MonsKind& k, MonsHit eHit);
// TestMonsHits and FollowMonsHit: the first line of every state an enemy can be hurt in.
bool RunMonsHitBlock(TCB* pTcb, CMons& m, const MonsKind& k);
// The same for the kinds the shield pushes back: a player attack, then the
// shield's push (a knock-back from 0, or a blow by the row's rules), then a
// running stun (its state from 0).
bool RunMonsShieldedHitBlock(TCB* pTcb, CMons& m, const MonsKind& k);
// SE_KILL (SE_BOSS_HIT by the row's rules), the kind's death routine, the end of its task.
void KillMons(TCB* pTcb, const MonsKind& k);

// A player attack touched it in the last resolution.
bool IsMonsStruck(const CMons& m);
// The shield pushed it: the shield's touch with a hard body's kind.
bool IsMonsShieldPushed(const CMons& m);
// A push of the dashing shield.
bool IsMonsHeavyBash(const CMons& m);
// A blow that does nothing: the clink in the blow's first frame.
void DeflectMonsBlow(const CMons& m);
// The guarding rule of the kinds that guard: a blow is blocked unless the
// push-back vector, which points away from the attacker, has a positive
// component in the facing, that is unless the attacker is behind. A blocked
// blow is deflected, and true is returned.
bool GuardMons(const CMons& m);

// The stun timer's frame: true, and the timer at 0 again, once it has run
// out. Any record with a stun timer.
template <class T>
bool IsMonsStunOver(T& m)
{
	if (--m.nStun >= 0) return false;
	m.nStun = 0;
	return true;
}

// The stun state's frame: the timer runs down and, when it is over, the
// enemy wanders again; until then a boomerang restarts the counter without
// renewing the stun, and other attacks hurt or kill. The enemy stays still.
// True only when the stun ended; false also when the enemy was killed (its
// sprites are gone) or sent to its knock-back, so no caller draws after it.
bool StepMonsStun(TCB* pTcb, CMons& m, const MonsKind& k);
// The stun of the kinds that keep no timer: the counter's frame and, past
// the end, the enemy wanders again; until then a boomerang restarts the
// counter as in StepMonsStun, and other attacks hurt or kill.
void StepMonsTimedStun(TCB* pTcb, CMons& m, const MonsKind& k, int16_t nEnd);
