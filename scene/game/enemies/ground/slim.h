#pragma once

#include "scene/game/enemies/ground/slimfamily.h"

// The big slime: bounces diagonally a pixel every other frame, turning at
// walls and tagged objects. Every player attack takes HP (3) and knocks it
// back, a shield push only knocks it back; with its HP gone it splits into
// two middle slimes, and a heavy bash bursts it into six small ones.
class CSlim : public CMonsStepper {
public:
	// A big slime with its corner on (x, y) in the current process; none when a pool is full.
	static void Create(float x, float y);

	static void Bounce(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Split(TCB* pTcb);
	static void Die(TCB* pTcb);
};

// The middle slime: hops 4 pixels every 8 frames, turning at random every
// 32. It takes 2 HP and splits into four small slimes, as a heavy bash makes it at once.
class CSlimMid : public CMons {
public:
	static void Create(float x, float y);

	static void Hop(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Split(TCB* pTcb);
	static void Die(TCB* pTcb);
};

// The small slime: creeps a pixel every 4 frames, turning toward the hero
// every 64; any player attack bursts it, the shield does nothing to it.
class CSlimMin : public CMons {
public:
	static void Create(float x, float y);

	static void Hop(TCB* pTcb);
	static void Die(TCB* pTcb);
};

// The slime trap: an unseen 8 x 8 spot; the hero stepping on it brings a
// falling slime down on it that leaves a middle slime, and the trap is gone.
class CSlimHisomo {
public:
	static void Create(float x, float y);

	static void Wait(TCB* pTcb);
	void Release();

	CHitArea cHitArea;
};
