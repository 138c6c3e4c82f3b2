#pragma once

#include <cstdint>

#include "scene/game/enemies/bosses/posering.h"
#include "scene/game/enemies/mons.h"
#include "system/memory/poolrecord.h"

// The snake-eye chain: five eyes of 1 HP, the front one wandering a pixel a
// frame and each other one replaying the path of the one before, 8 records
// late. Only the front eye can be hurt (any blow but fire alone kills it);
// the one behind it then leads. The label belongs to the last eye and is
// raised when the whole chain is gone.

constexpr int32_t SNAKEEYE_LINKS = 5;
constexpr int32_t SNAKEEYE_HISTORY = 60;

struct SnakeEyePose {
	int32_t x, y;
};

class CSnakeEye : public CMons, public CPoolRecord {
public:
	// The chain of five on (x, y) in the current process; all of it and the
	// head or, when a pool is full, nothing and null.
	static CSnakeEye* Create(float x, float y, const char* pLabel);
	// One eye behind the leader (the head without one); null when a pool is
	// full (nothing left). *ppTcb gets its task.
	static CSnakeEye* CreateLink(CSnakeEye* pLeader, float x, float y, const char* pLabel, TCB** ppTcb);

	static void Wander(TCB* pTcb);
	static void Follow(TCB* pTcb);
	static void Die(TCB* pTcb);

	CPoseRing<SnakeEyePose, SNAKEEYE_HISTORY> cHistory;
	CSnakeEye* pLeader;    // null for the head
	CSnakeEye* pFollower;  // told of this one's death
	bool bLeaderDead;      // set by the dying leader
};
