#pragma once

#include "scene/game/enemies/mons.h"
#include "scene/game/map/pathfinder.h"
#include "system/memory/poolrecord.h"

// The chaser: nothing hurts, stuns or pushes it. It plans a path through
// the map's cells to the hero's cell, writes it to the debug output, walks
// it a cell in 25 frames along the cells' corners, and plans again at the
// goal or at the first cell it reaches after 90 frames of walking; when no
// path is found it waits 120 frames and tries again.
//
// Its record is a block of the current process's pool in the task's user
// pointer, and its path finder's blocks come from that pool too: the chaser
// lives as long as its process, and all its memory goes with that pool.
class CBlackman : public CMons, public CPoolRecord {
public:
	// A chaser with its corner at (x, y) of the current process; the label
	// is not kept. None when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Plan(TCB* pTcb);
	static void Walk(TCB* pTcb);
	static void Wait(TCB* pTcb);

	int32_t nLook = 0;  // which of four figures it shows
	CPathFinder cFinder;
	int32_t nCurrentX = 0, nCurrentY = 0;  // the cell it walks from
	int32_t nNextX = -1, nNextY = -1;      // and to; -1 past the goal
	float fProgress = 0;                   // 0 at the current cell, 1 at the next
};
