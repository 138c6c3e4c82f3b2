#pragma once

#include "scene/game/enemies/flyers/flyinghead.h"

// The flying head: crosses the view in a straight line, swaying 12 pixels
// to either side of it.
class CFlyhead : public CFlyingHead {
public:
	// A head starting at (x, y) of the current process flying in the 4-way
	// direction; none for a direction out of 0..3 or when a pool is full.
	static void Create(float x, float y, int nDir);

	static void Start(TCB* pTcb);
	static void Wait(TCB* pTcb);
	static void Appear(TCB* pTcb);
	static void Fly(TCB* pTcb);

	float fPhase = 0;  // of the sway, radians
};
