#pragma once

#include "scene/game/enemies/mons.h"

// The demon eye: roams a pixel every second frame with open eyes, where
// attacks only clink, and after 120 frames (at once when the map quakes)
// rests tired for 60, when any hit kills it. The shield pushes it back and
// leaves it tired. It has no HP, drop or label.
class CDemoEye : public CMons {
public:
	// An eye at (x, y) in the current process; none when a pool is full.
	static void Create(float x, float y);

	static void Wait(TCB* pTcb);
	static void Wander(TCB* pTcb);
	static void Tired(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Die(TCB* pTcb);
};
