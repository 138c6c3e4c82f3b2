#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"
#include "scene/game/objects/solidobject.h"

class CMapSprite;
struct TCB;

// Fire bars: a flame of 24 x 24 that travels in a straight line and bounces
// back at obstacles, or circles a centre and turns back at obstacles. It
// burns the hero, and an attack of the hero passing through it catches fire.

// What both kinds share: the flame, its place and its two areas.
struct CJamarFlame : CPoolRecord {
	CMapSprite* pSprite = nullptr;  // layer 8, additive
	float fX = 0, fY = 0;           // the flame's corner
	int32_t nFrame = 0;             // 0 to 14
	uint16_t nCount = 0;            // frames lived
	CHitArea cHitArea;              // 16 x 16, group 4: it burns the hero
	CHitArea cFireArea;             // the same, group 7: attacks passing catch fire

	// The flame, its areas at (x - 8, y - 8); false when a pool was full.
	bool Init(float x, float y);
	// Every other frame the next flame frame.
	void Animate();
	// A tagged object or the map in the way at the position.
	bool IsBlocked() const;
	void Place();
	// The areas out of their groups, the flame given back.
	void ReleaseParts();
};

class CJamarFire : public CJamarFlame {
public:
	// A flame with its corner at (x, y) travelling fSpeed pixels a frame in
	// nDir (0 down, 1 up, 2 left, 3 right), in the current process (P_MONS);
	// nothing is left of it when a pool is full.
	static void Create(float x, float y, int nDir, float fSpeed);
	// A flame circling (fCenterX, fCenterY) at fRadius, fSpeed radians a
	// frame from angle 0; nothing is left of it when a pool is full.
	static void CreateRot(float fCenterX, float fCenterY, float fRadius, float fSpeed);

	static void Move(TCB* pTcb);
	static void Rotate(TCB* pTcb);

	int32_t nDir = 0;
	float fSpeed = 0;  // pixels a frame
};

struct CJamarFireRot : CJamarFlame {
	float fCenterX = 0, fCenterY = 0;
	float fAngle = 0;   // radians
	float fRadius = 0;
	float fSpeed = 0;   // radians a frame; turns sign at obstacles
};
