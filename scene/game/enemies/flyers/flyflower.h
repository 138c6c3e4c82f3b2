#pragma once

#include "scene/game/enemies/mons.h"

// The flying flower: rests on the ground, rises to a height of 32, drifts a
// pixel every fourth frame lobbing bouncing stones, and sinks back. It
// starts at a random point of that round. On the way any hit kills it; in
// the air only a jumping hero (or a lobbed arrow) does.
class CFlyflower : public CMons {
public:
	// A flower on (x, y) of the current process; none when a pool is full.
	static void Create(float x, float y);

	static void Idle(TCB* pTcb);
	static void Rise(TCB* pTcb);
	static void Fly(TCB* pTcb);
	static void Descend(TCB* pTcb);
	static void Die(TCB* pTcb);

	float fHeight = 0;  // over the ground point, 0 to 32
	float fSway = 0;    // phase of the sway in the air, radians
};
