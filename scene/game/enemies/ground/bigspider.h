#pragma once

#include "scene/game/enemies/ground/hopper.h"

// The big spider: a larger spider that falls slower, hops 1 px and walks
// 0.6 px a frame, and fires beams at the hero while it walks and when a hurt
// is over. A boomerang only clinks on it; four points of damage kill it and
// it leaves two gold pickups.
class CBigSpider : public CHopper {
public:
	// A big spider on (x, y) of the current process; none when a pool is full.
	static void Create(float x, float y);

	static void Hop(TCB* pTcb);
	static void Walk(TCB* pTcb);
	static void Hurt(TCB* pTcb);
	static void Die(TCB* pTcb);
};
