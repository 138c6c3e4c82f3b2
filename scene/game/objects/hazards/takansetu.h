#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"
#include "scene/game/objects/solidobject.h"
#include "system/sprite/mat33.h"

class CMapSprite;
struct TCB;

// Jointed chains: parts of 16 x 16 that hang one from another, each stepping
// in its own frame made from its parent's. A part is rigid ("00"), spins
// the parts after it ("01"), slides them along its parent's x axis ("02")
// or swings them a radian each way ("03"). A bomb freezes a part's motion
// for 180 frames; nothing else harms it, and touching it hurts the hero.

class CTakansetu : public CPoolRecord {
public:
	// The chain tail becomes none.
	static void Make();
	// The chain tail: the matrix of the last part, or null, also once the process it lives in has ended.
	static CMat33* GetTail();
	// Stores the chain tail, a part of the current process.
	static void SetTail(CMat33* pTail);
	// A part hanging from the parent's frame (none: placed on the map) at
	// (dx, dy) in it, in the current process; its matrix, or null when a pool
	// was full and nothing is left of it.
	static CMat33* Create00(CMat33* pParent, float dx, float dy);
	static CMat33* Create01(CMat33* pParent, float dx, float dy);
	static CMat33* Create02(CMat33* pParent, float dx, float dy);
	static CMat33* Create03(CMat33* pParent, float dx, float dy);

	static void Swing00(TCB* pTcb);
	static void Swing01(TCB* pTcb);
	static void Swing02(TCB* pTcb);
	static void Swing03(TCB* pTcb);

	CMapSprite* pSprite = nullptr;  // layer 8
	float fDx = 0, fDy = 0;         // in the parent's frame
	float fPhase = 0;
	CMat33 cMatrix = MAT33_IDENTITY;  // its own frame: local x parent's
	int32_t nFreeze = 0;            // frames left with the phase still
	CHitArea cHitArea;              // 8 x 8 round its point, group 1
	CMat33* pParent = nullptr;

private:
	static CMat33* Create(TaskFunc pStep, CMat33* pParent, float dx, float dy);
	// One frame of the part whose local matrix the phase gives.
	static void Swing(TCB* pTcb, float fStep, CMat33 (*pLocal)(const CTakansetu& c));
	// The corner of its sprite and its body: its point, less half the body.
	CVec2 Corner() const;
};
