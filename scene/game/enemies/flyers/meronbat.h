#pragma once

#include "scene/game/enemies/mons.h"

// Tasks and sprites of its process that the stream leaves to the others: it
// holds a beam back while no more than these are free.
constexpr int MERONBAT_STREAM_RESERVE = 48;

// The melon bat: a 64 x 64 bat that wanders a pixel a frame, turning every
// 32 frames and at walls, and pours beams at the hero (15 frames in 16)
// while it is within 100 pixels of the view and its process has room. Its
// heavy body costs the hero dearly. A boomerang does nothing; every other
// attack takes HP (20) and knocks it back; it dies with SE_BOSS_HIT and
// drops nothing.
class CMeronBat : public CMons {
public:
	// A melon bat with its corner on (x, y) in the current process raising the label at death; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Wander(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Die(TCB* pTcb);

	float fBob = 0;  // phase of the bob, radians
};
