#pragma once

#include "scene/game/enemies/mons.h"

// The demon mask: a floating mask whose pupils follow the hero and whose
// mouth bobs behind its openings. It drifts toward the hero a pixel every
// second frame over walls and water, and every 121 frames rests 61 with
// rolling eyes after a ring of eight fireballs. Only a new contact hurts it
// (10 HP, an arrow 3 more), and each hurt answers with another ring; a
// killed mask burns in small explosions for up to 150 frames, still
// hurting to touch, and drops nothing.
class CDemoMask : public CMons {
public:
	// A mask with its top-left at (x, y) in the current process, raising the label at death; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Walk(TCB* pTcb);
	static void Rest(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Dying(TCB* pTcb);
	static void Die(TCB* pTcb);

	// Eight fireballs from under its eyes, one each eighth of a turn.
	void ShootFan() const;

	// pBody: the mask; pShadow: its shadow; nDir: where it drifts.
	CMapSprite* pMouth = nullptr;
	CMapSprite* pPupilL = nullptr;
	CMapSprite* pPupilR = nullptr;
	int32_t nEye = 0;  // of the rolling eyes while it rests, 0 to 3
	float fPhase = 0;  // of the mouth's bob, radians
};
