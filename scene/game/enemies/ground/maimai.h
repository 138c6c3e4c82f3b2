#pragma once

#include "scene/game/enemies/mons.h"

// The snail: crawls a pixel every 8 frames, turning back at walls and
// tagged objects, and now and then stops to spit a stone at the hero. Any
// blow but an explosion pulls it into its shell for 120 frames; an
// explosion kills it, and so does a tagged object lying on its shell.
class CMaimai : public CMons {
public:
	// A snail with its corner at (x, y) of the current process raising the label at death; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Crawl(TCB* pTcb);
	static void Spit(TCB* pTcb);
	static void Withdraw(TCB* pTcb);
	static void Die(TCB* pTcb);
};
