#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"
#include "scene/game/objects/solidobject.h"

class CMapQuad;
class CMapSprite;
struct TCB;

// Heavy boulders: a rolling quad of 32 x 32 that the hero pushes only while
// owning item bit 13. Pushed for more than 30 frames it rolls 0.2 pixels a
// frame in stretches of 41 frames, going on while the hero pushes; over a
// pit it shrinks, darkens and is gone.

constexpr int32_t ROCKB_LOWER_ROW = 0x1;  // the picture's second row

class CRockB : public CPoolRecord {
public:
	// A boulder with its corner at (x, y), in the current process (P_MONS);
	// nothing is left of it when a pool is full.
	static void Create(float x, float y, int nOption);

	static void Wait(TCB* pTcb);
	static void Slide(TCB* pTcb);
	static void Fall(TCB* pTcb);
	void Release(TCB* pTcb);
	void UpdateQuad();
	void Place();
	// Over a pit it starts to fall: true then.
	bool FallIntoPit(TCB* pTcb);
	CHitTag* Tag() const { return cHitArea.pTag; }

	CMapQuad* pQuad = nullptr;      // layer 8
	CMapSprite* pShadow = nullptr;  // layer 10
	int32_t nDir = -1;              // of the last push; none before the first
	float fX = 0, fY = 0;           // corner of the 32 x 32
	float fAngle = 0;               // of the roll, radians
	float fScale = 0;               // 32 until it falls
	float fSlide = 0;               // of the stretch, 0 to 8
	int16_t nCount = 0;             // frames pushed; falling, how dark
	CHitArea cHitArea;              // hard, blocks the hero
	CHitArea cLowArea;              // presses switches and triggers
};
