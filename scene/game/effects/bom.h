#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"
#include "system/gosservice/jump.h"

class CMapSprite;
struct TCB;

// Bombs, made in the process current when they are created (the thrower's),
// so they pause with it. Put down (direction -1) a bomb hops in place;
// thrown in an 8-way direction it flies 1.2 pixels a frame over its arc and
// two bounces. Lying, it blinks for 110 frames, blows up into four
// explosions laid out as a cross and leaves a smoke cloud 11 frames later.
// Water puts it out, a pit swallows it.
constexpr int BOM_HERO = 0x2;  // a hero's bomb, at most three at once
constexpr int32_t BOM_HERO_MAX = 3;

class CBom {
public:
	// (x, y) the top-left of the bomb, idouVec -1..7. 1 when a bomb was made,
	// 0 when none was: a fourth hero's bomb, a direction out of range, or a
	// task or sprite not to be had.
	static int Create(float x, float y, int idouVec, int nOption);
	static void Fly(TCB* pTcb);
	static void Fuse(TCB* pTcb);
	void Release();

	CMapSprite* pSprite;  // layer 7
	CMapSprite* pShadow;  // layer 10
	int32_t nX, nY;       // the ground point, 14 fraction bits
	int32_t idouVec;
	CJump cJump;
	int32_t nCount;
	uint32_t nFlags;
	CHitArea cHitArea;    // neutral, riding with the drawn bomb

private:
	void Blink();
	void GoOut();
	void Move();
	void Drift(uint32_t nAttr);
	void Place(int16_t nBodyY);
};
