#pragma once

#include <cstdint>

#include "scene/game/enemies/monslabel.h"
#include "scene/game/map/hitarea.h"

class CMapQuad;
struct TCB;

// The big ant: one rotated quad that runs in loops and dashes at the hero,
// crossing walls, water and pits. Its flags choose the variant: hard
// (arrows glance off, fire hurts it more), small or big (small wins). A
// boomerang stuns it for 151 frames; other hits hurt it and knock it back.
// It drops nothing. Its record and numbers are its own: a turned quad draws
// it, not a body sprite, and its flags give its HP and size.

constexpr int32_t BIGANT_HARD = 0x1;
constexpr int32_t BIGANT_SMALL = 0x2;
constexpr int32_t BIGANT_BIG = 0x4;

class CBigAnt {
public:
	// An ant of the variant with its hit area's corner at (x, y) in the
	// current process, raising the label (null or empty: none) at death;
	// none when a pool is full.
	static void Create(float x, float y, const char* pLabel, int nFlags);

	static void Circle(TCB* pTcb);
	static void Chase(TCB* pTcb);
	static void Stun(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	// Area and quad let go, two fragments, the label; the caller ends the task.
	static void Die(TCB* pTcb);

	CMapQuad* pQuad = nullptr;  // layer 8
	int32_t nHp = 0;
	int32_t nFrame = 0;  // 0 or 1
	int16_t nCount = 0;
	int32_t nStun = 0;   // frames of stun left
	float fX = 0, fY = 0;
	float fHeading = 0;  // radians, 0 along +x, growing toward +y
	float fTurn = 0;     // radians a frame
	int32_t nFlags = 0;
	char szLabel[MONS_LABEL_SZ] = {};
	CHitArea cHitArea;   // size x size from (x, y), group 1

private:
	// The corners through Scale x Rotate x Translate; on counts that are
	// multiples of 8 the other picture of the walk.
	void UpdateQuad();
	void ShowPicture();
	// A frame of the loop or the dash: turn, step along the heading, place.
	void Move(float fSpeed);
	// A hero attack of the last resolution: stun, clink, hurt or kill. True when the step ends here.
	bool TestHits(TCB* pTcb);
	// The hits, then a stun the timer holds: the first tests of the loop and the dash.
	bool TestHitsAndStun(TCB* pTcb);
};
