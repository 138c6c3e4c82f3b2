#pragma once

#include "scene/game/enemies/ground/slimfamily.h"

// The slime king: a 48 x 48 slime bouncing as the big slime does, a pixel
// every other frame. Only a newly begun touch of fire hurts it (HP 10): it
// shakes for five frames, sheds a middle slime and rages 170 frames, two
// pixels a frame; at a wall in its rage the ground quakes 30 frames, and
// while the quake lasts slimes fall about the view and onto the hero. A
// boomerang only holds it, or keeps it raging. It dies in small explosions
// over 150 frames and bursts into two big slimes, raising its label.
class CSlimKing : public CMonsStepper {
public:
	// A king with its corner on (x, y) in the current process; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Idle(TCB* pTcb);
	static void Hurt(TCB* pTcb);
	static void Rage(TCB* pTcb);
	static void Dying(TCB* pTcb);
	static void Die(TCB* pTcb);
};
