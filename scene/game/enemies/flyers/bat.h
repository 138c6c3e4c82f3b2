#pragma once

#include "scene/game/enemies/mons.h"

// The bat: wanders a pixel a frame, turning every 32 frames and at walls, and
// bobs over its shadow. A boomerang stuns it for 151 frames, an arrow kills
// it, other attacks take HP (5) and knock it back.
class CBat : public CMons {
public:
	// A bat on the ground point (x, y) of the current process raising the label at death; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Wander(TCB* pTcb);
	static void Stun(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Die(TCB* pTcb);

	float fBob = 0;  // phase of the bob, radians
};
