#pragma once

#include "scene/game/enemies/flyers/flyinghead.h"

// The second flying head: crosses the view in a zigzag, 60 frames ahead,
// 60 to one side, 60 ahead, 60 to the other side.
class CFlyhead2 : public CFlyingHead {
public:
	// A head starting at (x, y) of the current process flying in the 4-way
	// direction; none for a direction out of 0..3 or when a pool is full.
	static void Create(float x, float y, int nDir);

	static void Start(TCB* pTcb);
	static void Wait(TCB* pTcb);
	static void Appear(TCB* pTcb);
	static void FlyAhead(TCB* pTcb);
	static void FlySide(TCB* pTcb);

	// The side of the sideways leg it flies or last flew, flipped as each
	// begins (the first takes 1): 0 right of a vertical line and above a
	// horizontal one, 1 left of it and below.
	int32_t nSide = 0;
};
