#pragma once

#include <cstdint>

#include "scene/game/enemies/mons.h"
#include "scene/game/enemies/monsstepper.h"

// The slimes: enemies whose place is their body's corner in whole pixels,
// which bounce or hop and split into smaller slimes. The family's steps are
// written once; each kind's row carries its numbers.

// Slimes a slime leaves, made on its corner plus their offsets.
struct SlimOffset {
	int8_t dx, dy;
};
struct SlimBrood {
	void (*pCreate)(float x, float y);
	const SlimOffset* pAt;
	int nCount;
};

struct SlimKind {
	MonsKind cMons;
	// The hop: a new direction every nTurnPeriod counts (toward the hero with
	// bAims, else at random) and a move of fHopStep every nHopPeriod counts.
	int16_t nTurnPeriod = 0;
	bool bAims = false;
	int16_t nHopPeriod = 0;
	float fHopStep = 0;
	SlimBrood cBash = {};      // what a heavy bash bursts it into
	SlimBrood cSplit = {};     // what it splits into once its HP is gone
	TaskFunc pSplit = nullptr;  // the split's pause
};

constexpr int16_t SLIM_FRAME_PERIOD = 8;  // the hoppers' and the pauses' frame

// The slimes of the brood on (x, y).
void MakeSlimBrood(const SlimBrood& b, float x, float y);

// The big slime and the king bounce along a diagonal step: nSpeed steps;
// where the row's walls stop it, it goes back and the step turns by 135
// degrees clockwise. The body and hit area follow. True when it was stopped.
bool MoveSlimBouncer(CMonsStepper& m, const MonsKind& k, int32_t nSpeed);
// A bounce frame: counter + 1, a new frame when it passes 40 (it starts
// again at 0), a move of one step on even counts.
void StepSlimBounce(CMonsStepper& m, const MonsKind& k);

// The hits of the big and the middle slime: a player attack (SE_HIT, the
// damage, the flash) and a plain shield push knock it back; a heavy bash
// bursts it into its bash brood (SE_KILL, the end). True when the step ends here.
bool RunSlimHits(TCB* pTcb, CMons& m, const SlimKind& k);
// A knock-back frame: 10 frames of half push, then in the 11th the flash
// ends and the slime goes on, or splits when its HP is gone.
void StepSlimKnockBack(TCB* pTcb, CMons& m, const SlimKind& k);
// A split pause's frame: 5 frames of half push, the frame turning; in the
// 6th the split brood comes on its place, SE_KILL, and it ends.
void StepSlimSplit(TCB* pTcb, CMons& m, const SlimKind& k);
// A hop frame: counter + 1, the frame every 8 counts, the turn, and a move
// every hop period that walls (and tags, for the rows they stop) undo.
void StepSlimHop(CMons& m, const SlimKind& k);
