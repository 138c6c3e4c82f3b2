#pragma once

#include "scene/game/enemies/mons.h"

// The big bird: patrols up and down beside its start column facing the hero,
// fires three beams at its 30th patrol frame and, when level with the hero,
// charges up to 120 pixels toward the hero's side and flies back. Only fire
// hurts it (HP 10): it hangs flashing for 10 frames, fires and flies back;
// every other attack clinks. Its body is hard and casts no shadow.
class CBigBird : public CMons {
public:
	// A big bird with its corner on (x, y) in the current process raising the label at death; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Patrol(TCB* pTcb);
	static void Charge(TCB* pTcb);
	static void Return(TCB* pTcb);
	static void Hurt(TCB* pTcb);
	static void Die(TCB* pTcb);

	// The body sprite's corner is its position; nDir is its vertical
	// direction, down or up.
	int32_t nFacing = 0;  // 0 left, 1 right
	float fStartX = 0;
};
