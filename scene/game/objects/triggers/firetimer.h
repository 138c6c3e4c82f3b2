#pragma once

#include <cstdint>

#include "scene/game/objects/solidobject.h"

class CMapSprite;
struct TCB;

// Timed fires: a flame that burns for a given number of frames, puffs out in
// a little smoke and then runs its label. It touches nothing.

constexpr int FIRETIMER_LABEL_SZ = 17;

class CFireTimer : public CPoolRecord {
public:
	// A flame with its top-left corner at (x, y) in the current process that
	// burns nFrames frames; the option has no effect. Nothing is left of it
	// when a pool is full.
	static void Create(int16_t x, int16_t y, int nFrames, const char* pLabel, int nOption);

	static void Burn(TCB* pTcb);
	// The flame goes, the label runs and the task ends.
	void Release(TCB* pTcb);

	CMapSprite* pSprite = nullptr;  // layer 7
	int32_t nCount = 0;             // frames burnt
	int32_t nFrame = 0;             // flame picture 0..14
	int32_t nFrames = 0;
	char szLabel[FIRETIMER_LABEL_SZ] = {};  // as written, with its "*"; empty: none
};
