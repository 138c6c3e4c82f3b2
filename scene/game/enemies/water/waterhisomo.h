#pragma once

#include "scene/game/enemies/mons.h"

// The water lurker: swims unseen in water chips, every 121 frames one time
// in two surfaces, fires one beam at the hero and sinks again. A quake
// throws it up for 121 frames without a shot. It can be struck (3 points,
// a boomerang too) whenever it shows.
class CWaterHisomo : public CMons {
public:
	// A lurker with its corner at (x, y) of the current process raising the label at death; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Swim(TCB* pTcb);
	static void Emerge(TCB* pTcb);
	static void Sink(TCB* pTcb);
	static void PopOut(TCB* pTcb);
	static void Hurt(TCB* pTcb);
	static void Die(TCB* pTcb);
};
