#pragma once

#include "scene/game/enemies/mons.h"

// The octopus: roams a pixel a frame in straight runs, turning at walls and
// tagged objects, and stops now and then to spit a stone straight ahead. A
// boomerang stuns it for 151 frames, the shield pushes it back (a dashing
// shield hurts it too), and two points of damage kill it.
class COctopus : public CMons {
public:
	// An octopus with its corner at (x, y) of the current process raising the label at death; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Wander(TCB* pTcb);
	static void Spit(TCB* pTcb);
	static void Stun(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Die(TCB* pTcb);
};
