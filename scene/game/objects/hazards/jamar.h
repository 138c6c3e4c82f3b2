#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"

class CMapSprite;
struct TCB;

// Sliding blocks: a 16 x 16 block that moves a pixel a frame and turns back
// at walls, warps, pits and tagged objects; touching it hurts the hero.

class CJamar {
public:
	// A block with its corner at (x, y) moving in nDir (0 down, 1 up, 2 left,
	// 3 right; any other stays), in the current process (P_MONS); nothing
	// is left of it when a pool is full.
	static void Create(float x, float y, int nDir);

	static void Move(TCB* pTcb);

	CMapSprite* pSprite = nullptr;  // layer 8
	int32_t nDir = 0;
	CHitArea cHitArea;              // 8 x 8 in its middle, group 1
};
