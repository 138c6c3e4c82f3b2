#pragma once

#include "scene/game/enemies/mons.h"

// The land lurker: hidden in the ground until the hero steps on it or 180
// frames have passed, it rises over 112 frames throwing up stones and dust,
// chases the hero for 300 frames, a pixel every other frame, and sinks
// again. Risen, a boomerang stuns it for 151 frames and other attacks take
// HP (3) and knock it back.
class CHisomo : public CMons {
public:
	// A lurker with its corner on (x, y) in the current process raising the label at death; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Hide(TCB* pTcb);
	static void Rise(TCB* pTcb);
	static void Chase(TCB* pTcb);
	static void Sink(TCB* pTcb);
	static void Stun(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Die(TCB* pTcb);
};
