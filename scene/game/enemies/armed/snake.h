#pragma once

#include "scene/game/enemies/mons.h"

// The snake: wanders a pixel every other frame; from its 31st frame of
// wandering it looks along its row and column every frame, and once it sees
// the hero it turns to it, glares for 60 frames and charges 3 pixels every
// other frame until a wall stops it. A boomerang stuns it for 151 frames;
// other blows take HP (3) and knock it back; the shield pushes it back.
class CSnake : public CMons {
public:
	// A snake on the corner (x, y) of the current process raising the label at death; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Wander(TCB* pTcb);
	static void Glare(TCB* pTcb);
	static void Charge(TCB* pTcb);
	static void Stun(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Die(TCB* pTcb);
};
