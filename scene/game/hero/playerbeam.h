#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"
#include "system/gosservice/jump.h"

class CMapQuad;
class CMapSprite;
struct TCB;

// The hero's shots. Each is a task at level 3 of the current process (the
// hero's) with its record in the task's work area and a hit area among the
// hero's attacks, whose attack kind tells the victim what struck it. The live
// counters of gAPPWORK cap the arrows (3), the magic shots (1) and the
// boomerangs (1, 2 with the second boomerang); a creator at its cap, or short
// of a task or a sprite, makes nothing, plays nothing and counts nothing.
// Shots fly over low walls; they stop on a partner that keeps the shot-stop
// kind when their kind says so.

constexpr int32_t SHOT_ARROW_MAX = 3;
constexpr int32_t SHOT_MAGIC_MAX = 1;
constexpr int32_t SHOT_BOOMERANG_MAX = 1;
constexpr int32_t SHOT_BOOMERANG2_MAX = 2;  // with the second boomerang
constexpr int ARROW_LOB = 0x1;              // CArrow::Create's flags

namespace playerbeam {

// The sword beam (4-way nDir): 3 pixels a frame for 40 frames, ended by a
// wall or by an enemy or tagged object that stops shots; it breaks apart in
// four sparks.
class CBeam {
public:
	static void Create(int16_t x, int16_t y, int nDir);
	static void Fly(TCB* pTcb);

	CMapSprite* pSprite;
	int16_t nCount;
	int32_t nDir;
	CHitArea cHitArea;

private:
	void End(TCB* pTcb);
};

// The staff's magic shot (4-way nDir): 3 pixels a frame for 30 frames through
// enemies, ended by a wall, trailing sparkles; with the fire staff it sets a
// fire on each enemy it begins to touch and where it ends.
class CMagic {
public:
	static void Create(int16_t x, int16_t y, int nDir);
	static void Fly(TCB* pTcb);

	CMapSprite* pSprite;
	int32_t nDir;
	int32_t nFrame;  // 0..3
	int16_t nCount;
	CHitArea cHitArea;

private:
	void SetFire(int16_t dx, const int16_t (&aDy)[4]);
	void End(TCB* pTcb);
};

}  // namespace playerbeam

// An arrow flying in the 8-way nDir, straight at 3 pixels a frame for 40
// frames or lobbed (ARROW_LOB) on an arc at 1.4. A wall or a hard partner
// makes a straight one bounce off harmless, an enemy ends it; a lob that
// lands bounces, or sinks in water. Passing through fire makes it burn: then
// it leaves a fire where it ends on an enemy or flies out.
class CArrow {
public:
	static void Create(int16_t x, int16_t y, int nDir8, int nFlags);
	static void Fly(TCB* pTcb);
	static void Lob(TCB* pTcb);
	static void Bounce(TCB* pTcb);

	CMapQuad* pQuad;
	int32_t nDir;  // 8-way
	CHitArea cHitArea;
	int16_t nCount;
	float fX, fY;     // the shadow
	float fAngle;     // radians
	float fHeight;    // 0 or negative: the arrow above its shadow
	CJump cJump;
	CMapSprite* pShadow;
	CMapSprite* pFlame;

private:
	// The quad, the shadow and the flame over the position; fire received makes the arrow burn.
	void SetQuad();
	bool IsBurning() const;
	void StartBounce(TCB* pTcb, bool bFromFlight);
	// The shot's end, with a fire at the flame when it burns and bLeaveFire.
	void End(TCB* pTcb, bool bLeaveFire);
	// Moves along nDir; the shadow trails 3 pixels left of a vertical flight.
	void Advance(float fSpeed);
};

// The boomerang, flying out in the 8-way nDir for 40 frames (60 when a
// direction was held at the throw), or until a wall or a partner that stops
// shots, then homing on the hero through walls until it is caught. It
// strikes (and stuns) on both ways.
class CBoomerang {
public:
	static void Create(int16_t x, int16_t y, int nDir8);
	// True while fewer than the cap fly.
	static bool CanThrow();
	static void Fly(TCB* pTcb);
	static void Return(TCB* pTcb);

	CMapQuad* pQuad;
	float fX, fY;  // the middle
	float fAngle;
	int32_t nDir;  // 8-way
	int16_t nRange;  // frames out
	int16_t nCount;
	CHitArea cHitArea;
	CMapSprite* pShadow;

private:
	// Spins the quad over the middle and places the shadow.
	void SetQuad();
	// The area over the middle, the whirl's sound every 8th frame, the quad.
	void Follow();
	void End(TCB* pTcb);
};
