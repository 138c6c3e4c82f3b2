#pragma once

#include "scene/game/enemies/ground/hopper.h"

// The bug: sits facing the hero and now and then hops 0.75 px a frame
// toward it. Two hits kill it; a boomerang stuns it for 151 frames (after
// its hop, when it is in the air); the shield pushes it back, a dashing
// shield stuns it.
class CBug : public CHopper {
public:
	// A bug on (x, y) of the current process; none when a pool is full.
	static void Create(float x, float y);

	static void Idle(TCB* pTcb);
	static void Hop(TCB* pTcb);
	static void Stun(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void KnockBackAir(TCB* pTcb);
	static void Die(TCB* pTcb);
};
