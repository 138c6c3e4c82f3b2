#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"
#include "system/memory/poolrecord.h"
#include "system/sprite/mat33.h"

class CMapSprite;
struct TCB;

// The god eye: a guardian that nothing harms. A large eye drifts a pixel
// every 4 frames, turning toward the hero's side every 128, follows the hero
// with its pupil and swings a flail of three rigid chain parts round it;
// every 300 frames it rests for 120, blinking, while the flail spins four
// times as fast. Every blow on it only rings. It lives as long as its process.
// Its record and numbers are its own: nothing hurts it, and three sprites and
// a flail make it.

class CGodEye : public CPoolRecord {
public:
	// A god eye with its body's corner at (x, y) in the current process and
	// its flail; none when a pool is full (a flail part that cannot be had
	// leaves the flail shorter).
	static void Create(float x, float y);

	static void Wander(TCB* pTcb);
	static void Rest(TCB* pTcb);

	CMapSprite* pBody = nullptr;    // layer 7; its place is the eye's
	CMapSprite* pPupil = nullptr;   // layer 8, seen through the body
	CMapSprite* pShadow = nullptr;  // layer 10
	int32_t nDir = 0;               // 0 down, 1 up, 2 left, 3 right
	int32_t nBlink = 0;             // 0..3, 3 the open pupil
	int16_t nCount = 0;
	float fFlailAngle = 0;
	CHitArea cHitArea;              // 24 x 16 inside the body, hard
	CMat33 cFlail = MAT33_IDENTITY;  // the first flail part hangs from it

private:
	// The flail turns a step; area, pupil, shadow and flail follow the body.
	void Update();
	// Area, pupil, shadow and flail where the body and the flail's angle put them.
	void Place();
	void ShowBlink();
};
