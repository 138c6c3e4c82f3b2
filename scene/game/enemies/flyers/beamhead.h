#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"
#include "system/task/task.h"

class CMapSprite;

// The beam turret: a fixture that cannot be hurt and fires beams in a fixed
// 8-way direction (types 0-7), sweeping clockwise (8) or at the player (9).
// A player attack only clinks; an explosion silences it for 180 frames. Its
// record and numbers are its own: nothing hurts it and it never moves.
constexpr int BEAMHEAD_ROTATING = 8;
constexpr int BEAMHEAD_AIMED = 9;
constexpr int BEAMHEAD_TYPES = BEAMHEAD_AIMED + 1;

class CBeamHead {
public:
	// A turret of the type (0..9) at (x, y) in the current process; none for
	// another type (reported) or when a pool is full.
	static void Create(int type, float x, float y);

	static void ShootFixed(TCB* pTcb);
	static void ShootRotating(TCB* pTcb);
	static void ShootAimed(TCB* pTcb);

	CMapSprite* pSprite = nullptr;
	int32_t nType = 0;
	int32_t nDir = 0;     // 8-way, 0 right, clockwise
	int32_t nFreeze = 0;  // frames left silent
	int16_t nCount = 0;
	CHitArea cHitArea;
};
