#pragma once

#include "scene/game/enemies/mons.h"
#include "system/memory/poolrecord.h"

// The cyclops: a heavy 32 x 32 giant that walks (300 frames, a pixel every
// other frame, turning toward the hero every 16) and stands (181 frames,
// turning every 64) in turns, and on screen throws a bomb every 128 frames
// in both. Only the sword and arrows hurt it, an arrow 3 more; anything else
// does nothing. HP 10; it may leave a bomb behind when it dies.
class CSaikuropusu : public CMons, public CPoolRecord {
public:
	// A cyclops on the corner (x, y) of the current process; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Walk(TCB* pTcb);
	static void Stand(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Die(TCB* pTcb);
};
