#pragma once

#include "scene/game/enemies/mons.h"
#include "system/gosservice/jump.h"

// The iron fish: swims unseen but for its shadow, and every 61 frames one
// time in five leaps out sideways over the water, fires a beam near the top
// of its leap and falls back. A quake throws it up upside down to lie
// belly-up for 120 frames. Only an arrow that begins to touch it out of the
// water hurts it, and kills it; other blows clink.
class CIronFish : public CMons {
public:
	// A fish with its corner at (x, y) of the current process raising the label at death; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Swim(TCB* pTcb);
	static void Leap(TCB* pTcb);
	static void PopOut(TCB* pTcb);
	static void Flipped(TCB* pTcb);
	static void Die(TCB* pTcb);

	CJump cJump;
};
