#pragma once

#include "scene/game/enemies/ground/hopper.h"

// The spider: hops 1.5 px a frame in long series, then walks 0.7 px a frame
// toward the hero for 64 frames. Three hits kill it; a boomerang stuns it
// for 61 frames.
class CSpider : public CHopper {
public:
	// A spider on (x, y) of the current process; none when a pool is full.
	static void Create(float x, float y);

	static void Hop(TCB* pTcb);
	static void Walk(TCB* pTcb);
	static void Stun(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Die(TCB* pTcb);
};
