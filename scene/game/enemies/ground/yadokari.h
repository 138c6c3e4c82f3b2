#pragma once

#include "scene/game/enemies/mons.h"
#include "scene/game/enemies/monsstepper.h"
#include "system/gosservice/jump.h"

class CMapSprite;

// The hermit crab: walks its shell along a row a pixel every 4 frames,
// turning at walls, and sprays slow beams. Ordinary blows make it hide in
// the shell for 120 frames; explosions wear down the shell's 3 points, and
// when they are gone the shell jumps off, the crab is dazed and then runs
// about bare, twice as fast, where any attack hurts it (3 points again).
class CYadokari : public CMonsStepper {
public:
	// A crab with its corner at (x, y) of the current process, carrying its
	// shell, raising the label at death; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Walk(TCB* pTcb);
	static void Withdraw(TCB* pTcb);
	static void Daze(TCB* pTcb);
	static void WalkBare(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Die(TCB* pTcb);
};

// The crab's shell, a task of its own: it rides on the crab, bobbing, while
// the crab's points are above 2, then jumps off, bounces, lies blinking and
// vanishes. It reads its owner only while riding, that is while the owner's
// points are above 2; the owner dies only at 0 after a daze of 61 frames,
// long after the shell has left it, so the owner read is always alive.
class CShell {
public:
	// The shell on the crab in the current process; false, and none, when a pool is full.
	static bool Create(const CYadokari* pOwner);

	static void Ride(TCB* pTcb);
	static void JumpOff(TCB* pTcb);
	static void Fall(TCB* pTcb);
	void Release();

	CMapSprite* pSprite = nullptr;
	int32_t nBaseX = 0, nBaseY = 0;  // the owner's corner when last seen
	CJump cJump;
	int32_t nCount = 0;
	const CYadokari* pOwner = nullptr;
};
