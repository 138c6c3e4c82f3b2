#pragma once

#include "scene/game/enemies/mons.h"

// The big bee: drifts toward the hero for 300 frames, crossing walls, then
// hangs for 180 frames firing a ring of ten beams every 16 while it is on
// screen. A boomerang stuns it for 61 frames, an arrow kills it, other
// attacks take HP (15) and knock it back; a stun and a knock-back end in the
// ring attack. It drops an item and two gold.
class CBigBee : public CMons {
public:
	// A big bee on the ground point (x, y) of the current process raising the label at death; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Walk(TCB* pTcb);
	static void ShootRing(TCB* pTcb);
	static void Stun(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Die(TCB* pTcb);

	float fBob = 0;  // phase of the bob, radians
};
