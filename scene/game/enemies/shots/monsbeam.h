#pragma once

// Monster shots, arrows, boomerangs and falling hazards. Not built yet: every Create makes nothing.

#include <cstdint>

namespace monsbeam {

// An aimed beam from (sx, sy) toward (tx, ty) at fSpeed pixels a frame.
class CBeam {
public:
	static void Create(float tx, float ty, float sx, float sy, float fSpeed);
};

// The witch's bolt, straight in a 4-way direction; flags bit 0 sets fire.
class CMagic {
public:
	static void Create(int16_t x, int16_t y, int nDir, int nFlags);
};

}  // namespace monsbeam

// A slow aimed fireball.
class CFire {
public:
	static void Create(float tx, float ty, float sx, float sy);
};

// An aimed stone the shield knocks away.
class CStone {
public:
	static void Create(float tx, float ty, float sx, float sy);
};

// A stone lobbed from a height on a jump arc.
class CStoneB {
public:
	static void Create(float tx, float ty, float sx, float sy, float fHeight);
};

// An arrow from its ground point (x, y) in a 4-way direction.
class CArrowMT {
public:
	static void Create(int16_t x, int16_t y, int nDir);
};

// A boomerang from its top-left (x, y) in an 8-way direction, or -1 for a
// homing throw; it follows the thrower's sprite at (*pX, *pY) and holds *pOut
// at 1 while it flies.
class CBoomerangMT {
public:
	static void Create(int16_t x, int16_t y, int nDir, int16_t* pX, int16_t* pY, uint8_t* pOut);
};

// Falling hazards: a warning on the spot, then a fall from 120 pixels above
// it. Harmless in the air (their area in the neutral group), they hurt like an
// enemy's body from their landing on. Made in the current process, with their
// record in the task's work area; nothing is left when a pool is full.

#include "scene/game/map/hitarea.h"
#include "system/gosservice/jump.h"

class CMapSprite;
struct TCB;

constexpr int ROCKFALL_LEAVE_ROCK = 0x1;   // a rolling boulder stays where it lands
constexpr int SLIMFALL_LEAVE_SLIME = 0x1;  // a middle slime stays where it lands
constexpr int SLIMFALL_REPEAT = 0x2;       // it falls again whenever its spot is on screen

// What both hold.
class CFallingHazard {
public:
	// The area, body and shadow given back, and the task ended.
	void Release(TCB* pTcb);

	CMapSprite* pSprite = nullptr;  // the body, layer 4, drawn raised by its height
	CMapSprite* pShadow = nullptr;  // on the ground, layer 10
	int16_t nCount = 0;             // frames of the state
	CJump cJump;                    // the fall
	CHitArea cHitArea;
	int32_t nFlags = 0;
};

// A 32 x 32 rock centred on (x, y): it hangs, shown, 120 pixels over the
// spot for 30 frames, falls, hops twice and shatters, or with
// ROCKFALL_LEAVE_ROCK turns into a rolling boulder.
class CRockFall : public CFallingHazard {
public:
	static void Create(float x, float y, int nOption);
	static void Wait(TCB* pTcb);
	static void Fall(TCB* pTcb);
	static void Land(TCB* pTcb);
};

// A slime whose top-left is (x, y): its shadow warns for 30 frames, then it
// falls and splashes; the splash hurts for 10 frames.
class CSlimFall : public CFallingHazard {
public:
	static void Create(float x, float y, int nOption);
	static void Warn(TCB* pTcb);
	static void Fall(TCB* pTcb);
	static void Land(TCB* pTcb);
	static void Reset(TCB* pTcb);
};
