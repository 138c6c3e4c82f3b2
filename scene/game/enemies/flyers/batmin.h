#pragma once

#include "scene/game/enemies/mons.h"

// The small bat: once on screen it circles, dives at the player along a
// steered curve, and circles again in the sense its dive left it; the
// shooting variant (flag bit 0) sometimes hovers instead and throws
// fireballs. It flies over walls; any player attack kills it; no drop.
constexpr int BATMIN_SHOOTS = 0x1;

class CBatMin : public CMons {
public:
	// A small bat on the ground point (x, y) of the current process; pLabel
	// null for none, flag bit 0 the shooting variant. None when a pool is full.
	static void Create(float x, float y, const char* pLabel, int nFlags);

	static void Wait(TCB* pTcb);
	static void Circle(TCB* pTcb);
	static void Chase(TCB* pTcb);
	static void Shoot(TCB* pTcb);
	static void Die(TCB* pTcb);

	float fHeading = 0.1f;  // radians, 0 along +x, growing clockwise on screen
	float fTurn = 0.2f;     // added to the heading each frame
	int32_t nFlags = 0;
	const MonsKind* pKind = nullptr;  // the plain or the shooting variant's row
};
