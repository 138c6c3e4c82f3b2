#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"
#include "scene/game/objects/solidobject.h"
#include "system/gosservice/jump.h"

class CMapQuad;
class CMapSprite;
struct TCB;

// Rolling boulders: a 32 x 32 boulder that bounces down the screen in hops,
// drifting left and right, and hurts the hero it meets. Rolled far out of
// view it waits, hidden and harmless, at its spawn point until that is near
// the view again.

constexpr int32_t ROCK_LOWER_ROW = 0x1;  // the picture's second row
constexpr int32_t ROCK_ONCE = 0x2;       // rolls at once and is gone once out of view

class CRock : public CPoolRecord {
public:
	// A boulder spawning at (x, y), in the current process (P_MONS); nothing
	// is left of it when a pool is full.
	static void Create(float x, float y, int nOption);

	static void Wait(TCB* pTcb);
	static void Start(TCB* pTcb);
	static void Roll(TCB* pTcb);
	void Release(TCB* pTcb);
	// Hidden or shown, quad and shadow; its body hurts only while shown.
	void Show(bool bShown);
	void Place();

	CMapQuad* pQuad = nullptr;      // layer 3
	CMapSprite* pShadow = nullptr;  // layer 10
	int32_t nDrift = 0;             // 2 left, 3 right
	float fSpawnX = 0, fSpawnY = 0;
	int32_t nFlags = 0;             // ROCK_LOWER_ROW, ROCK_ONCE
	CJump cJump;                    // the hops
	float fX = 0, fY = 0;           // on the ground, corner
	float fAngle = 0;               // of the spin, radians
	int16_t nCount = 0;             // frames waited
	int16_t nBounce = 0;            // landings since the drift was last drawn
	CHitArea cHitArea;              // 24 x 24, group 1 while it rolls
};
