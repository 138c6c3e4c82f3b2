#pragma once

#include "scene/game/enemies/mons.h"

// The wasp: buzzes a pixel a frame, turning every 32 frames and at walls;
// any player attack kills it; no drop. One let out of cut grass (flag bit 0)
// first flies diagonally for 60 frames, touching nothing.
constexpr int WASP_FROM_GRASS = 0x1;

class CWasp : public CMons {
public:
	// A wasp with its body's corner at (x, y) in the current process; pLabel
	// null or empty for none. None when a pool is full.
	static void Create(float x, float y, const char* pLabel, int nFlags);

	static void Emerge(TCB* pTcb);
	static void Wander(TCB* pTcb);
	static void Die(TCB* pTcb);
};
