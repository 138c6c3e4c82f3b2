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

// A falling rock.
class CRockFall {
public:
	static void Create(float x, float y, int nOption);
};

// A falling slime.
class CSlimFall {
public:
	static void Create(float x, float y, int nOption);
};
