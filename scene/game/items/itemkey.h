#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"

class CMapSprite;
struct TCB;

// Small keys. Taking one marks its number in the save record's key flags and
// adds a key to the hero's pending counters; the body or the sword takes it.
// A key does not look at its flag: a stage that must not place a taken key
// tests the flag itself.

class CItemKey {
public:
	// Key nId (0..127) at (x, y) in the current process; nothing for another
	// number or when a pool is full.
	static void Create(int nId, float x, float y);

	static void Wait(TCB* pTcb);

	// When touched: the flag, a pending key and its sound; true when taken.
	bool Get();
	void Release();

	CMapSprite* pSprite;
	int32_t nId;
	float fX, fY;
	CHitArea cHitArea;  // group 6
};
