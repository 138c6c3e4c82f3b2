#pragma once

#include "scene/game/enemies/mons.h"

// The demon head: a tall head that patrols up and down a pixel a frame,
// turning at walls and at random every 31 frames, when it also looks
// across: with the hero level with its lower end it stands and on its 30th
// frame spits a fireball sideways, to the right, or in its blue form to the
// left, whichever side the hero is on. Any hit takes HP (6), a boomerang's
// too, and pushes it up or down.
constexpr int DEMOHEAD_RED = 0;
constexpr int DEMOHEAD_BLUE = 1;
constexpr int DEMOHEAD_TYPES = 2;

class CDemohead : public CMons {
public:
	// A head of type 0 (fires right) or 1 (blue, fires left) with its
	// top-left at (x, y) in the current process, raising the label at death;
	// none for another type or when a pool is full.
	static void Create(int nType, float x, float y, const char* pLabel);

	static void Patrol(TCB* pTcb);
	static void Shoot(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Die(TCB* pTcb);

	int32_t nType = 0;  // nDir: 0 down, 1 up
};
