#pragma once

#include <cstdint>

struct FrameCell;

// Visual effects. Not built yet: every Create makes nothing.

// A full-screen flash.
class CFlash {
public:
	static void Create(int nOption);
};

// An explosion.
class CExplosion {
public:
	static void Create(int x, int y);
};

// A smoke puff.
class CSmoke {
public:
	static void Create(int x, int y);
};

// A small smoke puff.
class CSmokeMin {
public:
	static void Create(int x, int y, int bFast);
};

// A fire.
class CFireObj {
public:
	static void Create(int16_t x, int16_t y, int nDir, int nOption);
};

// Stone debris.
class CStoneHahen {
public:
	static void Create(int16_t x, int16_t y, int idouVec);
};

// A water drop.
class CMizushibuki {
public:
	static void Create(int16_t x, int16_t y, int bLeft, int bSound, int nOption);
};

// A ripple on water.
class CRipple {
public:
	static void Create(int16_t x, int16_t y);
};

// An after-image of a picture.
class CZanzou {
public:
	static void Create(float x, float y, int nFrames, const FrameCell& cRow, int nLayer);
};
