#pragma once

#include "scene/game/enemies/mons.h"

// The mushroom: stands dormant until the hero touches it, the shield
// pushes it, a blow lands or the ground quakes; then it spits four stones
// crosswise and wanders, a pixel every other frame, now and then spitting
// again or settling down. Blows take HP (3), knock it back and make it spit.
class CMushroom : public CMons {
public:
	// A mushroom with its corner on (x, y) in the current process raising the label at death; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Wait(TCB* pTcb);
	static void Spit(TCB* pTcb);
	static void Wander(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Die(TCB* pTcb);
};
