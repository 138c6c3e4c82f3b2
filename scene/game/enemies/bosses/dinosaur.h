#pragma once

#include <cstdint>

#include "scene/game/enemies/bosses/posering.h"
#include "scene/game/enemies/mons.h"
#include "system/memory/poolrecord.h"

// The dinosaur: a head walking a pixel every 4 frames in four directions,
// stopping now and then to spit fireballs, followed by four armoured body
// pieces and a tail that replay its path and cannot be hurt. Any blow but
// fire alone takes its HP (30), a bomb's blast all of it; each blow knocks
// it back and makes it face the hero and spit. Its pieces die with it, each
// with its own drop.

constexpr int32_t DINOSAUR_PIECES = 5;
constexpr int32_t DINOSAUR_HISTORY = 120;

struct DinosaurPose {
	int32_t nDir;
	int32_t x, y;  // the sprite's corner
};

class CBody;

class CDinosaur : public CMons, public CPoolRecord {
public:
	// The dinosaur with its corner on (x, y) in the current process; all of
	// it and the head's record or, when a pool is full, nothing and null.
	static CDinosaur* Create(float x, float y, const char* pLabel);

	static void Wander(TCB* pTcb);
	static void Shoot(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Die(TCB* pTcb);

	CPoseRing<DinosaurPose, DINOSAUR_HISTORY> cHistory;
	CBody* apPieces[DINOSAUR_PIECES];  // told of the head's death
};

// A body piece or the tail, in its task's work area.
class CBody : public CMons {
public:
	// The piece reading the head's history nDelay slots ahead of its write
	// index; null when a pool is full (nothing left). *ppTcb gets its task.
	static CBody* Create(const CDinosaur* pHead, int32_t nDelay, int32_t bBody, TCB** ppTcb);

	static void Follow(TCB* pTcb);
	static void Die(TCB* pTcb);

	const CDinosaur* pHead;
	int32_t nDelay;
	int32_t bBody;  // 1 a body piece, 0 the tail
	bool bHeadDead;  // set by the dying head
};
