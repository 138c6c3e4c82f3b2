#pragma once

#include "scene/game/enemies/mons.h"
#include "scene/game/enemies/monsweapon.h"
#include "system/memory/poolrecord.h"

// The goblin king: a heavy 32 x 32 goblin that walks toward the hero for
// 121 frames, winds up for 21 and, on screen, throws a boomerang that homes
// on the hero, standing until it is caught. Every blow hurts it, a boomerang
// too (HP 20); after each it is knocked back and flees 2 pixels a frame for
// 60 frames, then winds up again at once; hurt while its boomerang is out,
// it goes on waiting for it.
class CGoburinKing : public CMons, public CPoolRecord {
public:
	// A king on the corner (x, y) of the current process; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Walk(TCB* pTcb);
	static void WindUp(TCB* pTcb);
	static void WaitBoomerang(TCB* pTcb);
	static void Flee(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Die(TCB* pTcb);

	CMonsArms cArms;
	TaskFunc pReturnState = nullptr;  // where the knock-back goes on
};
