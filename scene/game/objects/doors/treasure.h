#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"

class CMapSprite;
struct TCB;

// Treasure chests: touched from any side, a shut chest opens and runs its
// label "*name", which gives what it holds. It stays a solid, tagged object.

constexpr uint32_t TREASURE_OPEN = 0x1;  // the line's flag: open from the start, its label never runs

class CTreasure {
public:
	// A chest at (x, y), its top-left, in the current process, kept in its
	// task's work area; null, with nothing left behind, when a pool is full.
	static CTreasure* Create(float x, float y, const char* pName, int nFlags);

	// Task steps.
	static void Wait(TCB* pTcb);
	static void Open(TCB* pTcb);

	CMapSprite* pSprite;  // layer 9
	CHitArea cHitArea;    // group 5, with the tag named after the chest
};
