#pragma once

#include "scene/game/enemies/mons.h"
#include "system/memory/poolrecord.h"

// The skeleton: walks a pixel every other frame, turning toward the hero
// every 64 frames, and guards from the front; boomerangs and fire clink off
// it from any side. When the hero swings its sword within 50 pixels it leaps
// back 2 pixels a frame on each axis for 10 frames, unguarded; a wall cuts
// the leap short and it runs on 10 frames in a random direction. HP 5;
// destroyed, it leaves its skull, which flies on as an enemy of its own and
// raises the label at its death.
class CSkeletonBody : public CMons, public CPoolRecord {
public:
	// A skeleton on the corner (x, y) of the current process; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Walk(TCB* pTcb);
	static void Dodge(TCB* pTcb);
	static void Recover(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Die(TCB* pTcb);
};
