#pragma once

#include <cstdint>

#include "scene/game/enemies/mons.h"

// The floating skull: bobs high over its shadow, drifts slowly toward the
// player firing a beam every 32 frames, and flees 2 pixels a frame on each
// axis for 10 frames when the player swings close to it. Fresh from its
// creation it flees first and cannot be hurt until that flight ends. A
// boomerang stuns it for 61 frames; other attacks take HP (3).
class CSkeletonHead : public CMons {
public:
	// A skull on the ground point (x, y) of the current process raising the label at death; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Flee(TCB* pTcb);
	static void Float(TCB* pTcb);
	static void Stun(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Die(TCB* pTcb);

	float fBob = 0;    // height of the bob
	float fPhase = 0;  // of the bob, radians
	uint32_t nFresh = 0;  // bit 0: not hurt until the first flight ends
};
