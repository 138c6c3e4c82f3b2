#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"

class CMapSprite;
struct TCB;

// The healing fairy: it comes out over its shadow, flutters about and gives
// the hero 12 life when the hero's body, sword or boomerang catches it. One
// that does not stay blinks after a while and leaves.

constexpr int FAIRY_OPT_STAY = 0x1;

class CFairy {
public:
	// A fairy at (x, y) in the current process; nothing when a pool is full.
	static void Create(float x, float y, int nMode);

	// Task steps: coming out, then about.
	static void Appear(TCB* pTcb);
	static void Fly(TCB* pTcb);

	// One frame of fluttering; it moves on a moving frame.
	void Flutter(bool bMove);
	void Release();

	CMapSprite* pSprite;  // 16 above its place, layer 8
	CMapSprite* pShadow;  // layer 10
	int32_t nDir;         // 0 down-left, 1 down-right, 2 up-left, 3 up-right
	int32_t nFrame;
	int16_t nCount;
	int32_t nMode;
	CHitArea cHitArea;    // group 7
};
