#pragma once

#include <cstdint>

struct FrameCell;

// Visual effects: made in P_EFFECT (GetEffectProcess) from whichever process asks, except the flash.

class CFlash {
public:
	// A full-screen flash (sound 27) in the current process.
	static void Create(int nOption);
};

class CExplosion {
public:
	// Hurts in hit groups 2 and 4 and breaks MAPCHR_ATR_BREAK cells.
	static void Create(int x, int y);
};

class CSmoke {
public:
	// A smoke puff.
	static void Create(int x, int y);
};

class CSmokeMin {
public:
	// A small smoke puff.
	static void Create(int x, int y, int bFast);
};

class CFireObj {
public:
	// A fire; option 1 burns forever, 4 travels, 0x20 lives 30 frames.
	static void Create(int16_t x, int16_t y, int nDir, int nOption);
};

class CStoneHahen {
public:
	// Stone debris drifting in direction 0 to 7 (any other value: no drift).
	static void Create(int16_t x, int16_t y, int idouVec);
};

class CMizushibuki {
public:
	// One water drop flying left (bLeft) or right; sound 25 with bSound; option bit 0 tints it.
	static void Create(int16_t x, int16_t y, int bLeft, int bSound, int nOption);
};

class CRipple {
public:
	// A ripple on water.
	static void Create(int16_t x, int16_t y);
};

class CZanzou {
public:
	// An after-image of a picture at (x, y) in a layer, fading out over the frames.
	static void Create(float x, float y, int nFrames, const FrameCell& cRow, int nLayer);
};
