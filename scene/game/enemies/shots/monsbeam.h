#pragma once

// Monster shots, arrows, boomerangs and falling hazards.
//
// Every shot is a task at level 3 of the current process (the shooter's)
// with its record in the task's work area and a hit area among the enemy
// attacks. It does no damage itself: the hero's hit handling reads the area;
// the shot only decides when it ends. A creator short of a task or a sprite
// makes nothing. Shots fly over low walls, the fireball excepted.

#include <cstdint>

#include "scene/game/map/hitarea.h"
#include "system/gosservice/jump.h"
#include "system/sprite/mat33.h"

class CMapQuad;
class CMapSprite;
struct TCB;

namespace monsbeam {

// An aimed beam from (sx, sy) toward (tx, ty) at fSpeed pixels a frame, for
// 300 frames. It leaves its shooter's wall for 10 frames, then a wall ends
// it; it passes under an airborne hero, ends on the hero's body, and breaks
// in sparks with a clink on the shield or a solid tagged object.
class CBeam {
public:
	static void Create(float tx, float ty, float sx, float sy, float fSpeed);
	static void Fly(TCB* pTcb);
	void Release();

	CMapSprite* pSprite;
	CVec2 cPos;  // the sprite's corner
	CVec2 cDir;  // of length 1
	float fSpeed;
	int16_t nCount;
	CHitArea cHitArea;
};

// The witch's bolt from (x, y), 3 pixels a frame in the 4-way nDir for 30
// frames; a wall or the shield bursts it. With BOLT_SETS_FIRE it leaves a
// fire on the hero in every frame it touches the hero, and one where it bursts.
constexpr int BOLT_SETS_FIRE = 0x1;

class CMagic {
public:
	static void Create(int16_t x, int16_t y, int nDir, int nFlags);
	static void Fly(TCB* pTcb);
	void Burst(TCB* pTcb);

	CMapSprite* pSprite;
	int32_t nDir;    // 0 down, 1 up, 2 left, 3 right
	int32_t nFrame;  // 0..3
	int16_t nCount;
	int32_t nFlags;
	CHitArea cHitArea;
};

}  // namespace monsbeam

// A slow aimed fireball (half a pixel a frame, 300 frames), stopped by any
// wall, low ones too, and by the hero, not by the shield. Its 8 x 8 hit
// area lies this far right of and below its sprite's corner, which the
// creator places at the start point.
constexpr float FIRE_AREA_D = 4;
class CFire {
public:
	static void Create(float tx, float ty, float sx, float sy);
	static void Fly(TCB* pTcb);
	void Release();

	CMapSprite* pSprite;
	CVec2 cPos;
	CVec2 cDir;
	CHitArea cHitArea;
	int16_t nCount;
};

// An aimed stone (1.5 pixels a frame, 60 frames), ended by a wall, the hero
// or any tagged object; the shield knocks it away for 10 harmless frames.
class CStone {
public:
	static void Create(float tx, float ty, float sx, float sy);
	static void Fly(TCB* pTcb);
	static void Deflect(TCB* pTcb);
	void Release();

	CMapSprite* pSprite;
	CVec2 cPos;
	CVec2 cDir;
	int16_t nCount;
	CHitArea cHitArea;
};

// A stone lobbed from fHeight toward (tx, ty), 1.25 pixels a frame over the
// ground on a bouncing arc, over walls; it ends at its third landing or on the
// hero; the shield knocks it away until its 31st frame.
class CStoneB {
public:
	static void Create(float tx, float ty, float sx, float sy, float fHeight);
	static void Fly(TCB* pTcb);
	static void Deflect(TCB* pTcb);
	void Release();

	CMapSprite* pSprite;
	CMapSprite* pShadow;
	CVec2 cPos;  // on the ground
	CVec2 cDir;
	CJump cJump;
	int16_t nCount;
	CHitArea cHitArea;

private:
	// One frame of the arc; false when the stone came down for the last time.
	bool Bounce();
	void Place();
};

// An arrow from its ground point (x, y), 3 pixels a frame in the 4-way nDir
// for 40 frames, ended by the hero; a wall or the shield makes it drop,
// harmless, for 9 frames.
class CArrowMT {
public:
	static void Create(int16_t x, int16_t y, int nDir);
	static void Fly(TCB* pTcb);
	static void Drop(TCB* pTcb);
	void Release();

	CMapSprite* pSprite;
	int32_t nDir;
	CHitArea cHitArea;
	int16_t nCount;
	CMapSprite* pShadow;
};

// A boomerang from its top-left (x, y) in an 8-way direction (0 right, then
// clockwise), or -1 for a throw that homes on the hero; after 60 frames, the
// hero, the shield or (thrown straight) a wall it comes back to the thrower's
// sprite at (*pThrowerX, *pThrowerY) until caught. *pOut is 1 from the throw
// to the catch.
//
// The thrower that dies while *pOut is 1 calls LoseThrower with the record
// Create returned and its pOut before its own record goes: the boomerang then
// reads and writes nothing of the thrower's and vanishes in its next frame.
// The record is valid exactly while *pOut is 1.
class CBoomerangMT {
public:
	// The record, or null when nothing was thrown (*pOut is then untouched).
	static CBoomerangMT* Create(int16_t x, int16_t y, int nDir, int16_t* pThrowerX, int16_t* pThrowerY,
		uint8_t* pOut);
	// Cuts the boomerang's link to its thrower, whose flag is *pOut; a
	// boomerang of another thrower is left alone.
	static void LoseThrower(CBoomerangMT* pBoomerang, const uint8_t* pOut);
	static void FlyStraight(TCB* pTcb);
	static void FlyHoming(TCB* pTcb);
	static void Return(TCB* pTcb);
	void UpdateQuad();
	void Release();

	CMapQuad* pQuad;
	float fX, fY;  // the middle, on the ground
	float fAngle;
	int32_t nDir;  // 8-way, or -1 homing
	int16_t nRange;
	int16_t* pThrowerX;
	int16_t* pThrowerY;
	uint8_t* pOut;  // null once the thrower is lost
	int16_t nCount;
	CHitArea cHitArea;
	CMapSprite* pShadow;

private:
	// The first three tests of a flight out; true when it turned back.
	bool TurnsBack(TCB* pTcb);
	// The area over the middle, the whirl's sound every 8th frame, the quad.
	void Follow();
	// True (the boomerang ended) when the thrower was lost.
	bool EndsWithoutThrower(TCB* pTcb);
};

// Falling hazards: a warning on the spot, then a fall from 120 pixels above
// it. Harmless in the air (their area in the neutral group), they hurt like an
// enemy's body from their landing on. Made in the current process, with their
// record in the task's work area; nothing is left when a pool is full.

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

// The point every aimed shot flies at: the hero's middle, over the ground
// point it publishes.
CVec2 HeroAimPoint();

// A shot of class T from (sx, sy) aimed at the hero's middle; what T's
// creator takes after the start follows.
template <class T, class... Rest>
void ShootAtHero(float sx, float sy, Rest... rest)
{
	const CVec2 t = HeroAimPoint();
	T::Create(t.x, t.y, sx, sy, rest...);
}
