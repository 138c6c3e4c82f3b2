#pragma once

#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/mons.h"
#include "system/gosservice/jump.h"

// The hoppers: ground enemies that hop on a jump arc, the body lifted by the
// height over the shadow. The family's steps are written once; each kind's
// row carries its numbers.

struct CHopper : CMons {
	CJump cJump;
};

// What a boomerang's hit does.
enum class HopperBoomerang {
	STUN_TIMER,  // SE_KILL, the stun timer set; the state goes on
	STUN_STATE,  // counter 0, SE_KILL, the stun state
	CLINK,       // SE_CLINK; the state goes on
};

struct HopperKind {
	MonsKind cMons;
	int16_t nShadowDy = 0;      // the shadow's corner under the ground point
	bool bAreaAtPoint = false;  // in the air the hit area follows the float ground point, not the body
	HopperBoomerang eBoomerang = HopperBoomerang::STUN_TIMER;
	float fLaunch = 0;          // of the first hop
	float fGravity = 0;
	float fRelaunch = 0;        // of the next hops and a hop out of the walk
	float fHopStep = 0;         // pixels a frame in the air
	float fWalkStep = 0;
	int16_t nWalkFramePeriod = 0;
	// Every 32 walking frames on screen, before the re-aim; null for none.
	void (*pShoot)(CHopper& m) = nullptr;
	// On landing from a hop; the hop frame goes on after it.
	void (*pLand)(TCB* pTcb, CHopper& m, const HopperKind& k) = nullptr;
	TaskFunc pWalk = nullptr;
	TaskFunc pHop = nullptr;
};

// The task and the parts on (x, y), the jump launched with the row's speed
// and gravity; null when a pool is full.
template <class T>
T* CreateHopper(TaskFunc pFirstStep, const HopperKind& k, float x, float y);

// Body at the ground point lifted by the height, hit area by the row, shadow under the point.
void PlaceHopper(CHopper& m, const HopperKind& k);

// A player attack in the last resolution: a boomerang as the row says, any
// other attack hurts (counter 0, SE_HIT, flash, the hurt state) or kills.
// True when the step ends here.
bool RunHopperAttack(TCB* pTcb, CHopper& m, const HopperKind& k, TaskFunc pHurt);

// A hop frame after the hit tests: counter + 1, the jump's frame (the row's
// landing), the frame every 8 counts, the row's step in the direction unless
// walls stop it, the parts placed.
void StepHopperHop(TCB* pTcb, CHopper& m, const HopperKind& k);

// The spiders' landing: past 60 counts they walk, else they hop again.
void LandSpider(TCB* pTcb, CHopper& m, const HopperKind& k);
// A spider's walk frame after the hit tests: it re-aims every 16 counts
// (shooting first), hops at every 64th and otherwise walks. A spider stunned
// or hurt in the air falls on as it walks.
void StepSpiderWalk(TCB* pTcb, CHopper& m, const HopperKind& k);

template <class T>
T* CreateHopper(TaskFunc pFirstStep, const HopperKind& k, float x, float y)
{
	T* p = CreateMons<T>(pFirstStep, k.cMons, x, y, nullptr);
	if (!p) return nullptr;
	p->cJump.Reset();
	p->cJump.Start(k.fLaunch);
	p->cJump.SetGravity(k.fGravity);
	return p;
}
