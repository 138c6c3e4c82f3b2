#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"

class CMapSprite;
struct TCB;

// Piston blocks: a 32 x 16 (up and down) or 16 x 32 (left and right) block
// that shoots forward 3 pixels a frame until it meets something, then creeps
// back half a pixel a frame until it meets something, and shoots again;
// touching it hurts the hero and knocks it far.

class CJamarB {
public:
	// A piston with its corner at (x, y) shooting in nDir (0 down, 1 up,
	// 2 left, 3 right), in the current process (P_MONS). Another direction
	// is reported and makes nothing, as does a full pool.
	static void Create(float x, float y, int nDir);

	static void Shoot(TCB* pTcb);
	static void Return(TCB* pTcb);
	// The move of n pixels in nDir; true when it was blocked and undone.
	bool Move(int16_t n);

	CMapSprite* pSprite = nullptr;  // layer 8
	int32_t nDir = 0;
	uint16_t nCount = 0;            // frames lived
	CHitArea cHitArea;              // 4 pixels inside the picture, group 1
};
