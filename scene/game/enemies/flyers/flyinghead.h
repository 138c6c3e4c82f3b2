#pragma once

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/mons.h"

// What the two flying heads share: hidden at their start point until it lies
// just outside the view, then a pass across it; flying far off or being hit
// (SE_KILL and a burst) sends them back to wait for the next pass. They
// never die, drop nothing and raise no event.

class CFlyingHead : public CMons {
public:
	float fStartX = 0, fStartY = 0;
};

// A head kind: its cells [direction][frame] and the steps of its pass.
struct FlyingHeadKind {
	MonsKind cMons;  // area, shadow, fragments
	const FrameCell (*pCells)[2] = nullptr;
	TaskFunc pWait = nullptr;
	TaskFunc pAppear = nullptr;
	TaskFunc pFly = nullptr;  // the first flying state
};

constexpr int FLYINGHEAD_BODY_DY = -20;

// What the frame's helpers read of a head: an 8 x 8 area at the body's
// corner + (4, 4), first in group 7; the small shadow; flesh fragments.
constexpr MonsKind FlyingHeadMons(const FrameCell* pFirstCell)
{
	return {
		.fAreaDx = 4,
		.fAreaDy = 4,
		.fAreaW = 8,
		.fAreaH = 8,
		.nAreaGroup = HITGROUP_NEUTRAL,
		.pCells = pFirstCell,
		.nFrames = 2,
		.pShadowCell = &MONS_SHADOW_SMALL,
		.pDamage = nullptr,
		.pFragment = &CMeatHahen::Create,
	};
}

// The parts at (x, y), hidden, in group 7; false (task ended) when sprites run out.
bool CreateFlyingHead(TCB* pTcb, CFlyingHead& h, const FlyingHeadKind& k, float x, float y, int32_t nDir);
// A head of kind T (its first step T::Start) in the current process; none
// for a direction out of 0..3 (reported) or when a pool is full.
template <class T>
void CreateFlyingHeadOf(const FlyingHeadKind& k, float x, float y, int32_t nDir)
{
	if (!GOS_VERIFY(nDir >= 0 && nDir < 4)) return;
	TCB* pTcb = nullptr;
	T* p = CreateMonsTask<T>(&T::Start, &pTcb);
	if (p) CreateFlyingHead(pTcb, *p, k, x, y, nDir);
}
// The first frame, so that the off-screen bits exist: on to Wait.
void StartFlyingHead(TCB* pTcb, const FlyingHeadKind& k);
// Waits until the start point is off screen: on to Appear.
void WaitFlyingHead(TCB* pTcb, CFlyingHead& h, const FlyingHeadKind& k);
// At the start point until it is within 100 pixels of the view: shown, in group 1, flying.
void AppearFlyingHead(TCB* pTcb, CFlyingHead& h, const FlyingHeadKind& k);
// Far off screen, or hit (SE_KILL and flesh fragments): hidden, group 7, back
// at the start and waiting. True when the pass ended.
bool EndFlyingHeadPass(TCB* pTcb, CFlyingHead& h, const FlyingHeadKind& k);
// Counter + 1; the frame turns every 8 counts; the cell of direction and frame shown.
void BeatFlyingHead(CFlyingHead& h, const FlyingHeadKind& k);
// The body's corner at (x, y), its area at the row's offset, the shadow on the ground point.
void PlaceFlyingHead(CFlyingHead& h, const FlyingHeadKind& k, float x, float y);
