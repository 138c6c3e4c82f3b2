#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"
#include "scene/game/objects/solidobject.h"

struct TCB;

// Crumbling floors: an unseen watcher of a MapB cell. When the hero walks
// onto the middle of the cell (not jumping over it) the floor shakes for 30
// frames with dust and stones and then becomes another chip.

class CBreakMchr : public CPoolRecord {
public:
	// A watcher of cell (cx, cy) that turns it into nChip, in the current
	// process; one whose cell holds that chip already ends at its first step.
	static void Create(int nCellX, int nCellY, int nChip);

	static void Wait(TCB* pTcb);
	static void Shake(TCB* pTcb);
	static void Done(TCB* pTcb);
	void Release(TCB* pTcb);

	int32_t nCellX = 0, nCellY = 0;
	float fX = 0, fY = 0;    // cell x 16
	int32_t nNewChip = 0;
	int16_t nCount = 0;      // frames of crumbling
	CHitArea cHitArea;       // the cell's middle, neutral
};
