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

// A fragment flying apart: slime, flesh, a monster's beam, the hero's shot.
class CSlimHahen {
public:
	static void Create(int16_t x, int16_t y, float fVx, float fVy);
};

class CMeatHahen {
public:
	static void Create(int16_t x, int16_t y, float fVx, float fVy);
};

class CBeamHahen {
public:
	static void Create(int16_t x, int16_t y, float fVx, float fVy);
};

class CPlayerBeamHahen {
public:
	static void Create(int16_t x, int16_t y, float fVx, float fVy);
};

// The spark of a sword or shield contact.
class CSwordHit {
public:
	static void Create(int16_t x, int16_t y);
};

// The slash trail at the end of a swing.
class CSwordZan {
public:
	static void Create(int16_t x, int16_t y, int nDir);
};

// Three price or score digits.
class CEffNumeral {
public:
	static CEffNumeral* Create(int16_t x, int16_t y, int nValue, int nMode, int nLayer);
};

// The small explosion of a dying boss.
class CExplosionMin {
public:
	static void Create(int16_t x, int16_t y);
};

// A leaf swinging down.
class CFallenLeaf {
public:
	static void Create(int16_t x, int16_t y, int nVariant);
};

// A falling sparkle.
class CBrightness {
public:
	static void Create(int16_t x, int16_t y);
};

// A turning, growing light circle.
class CLightCircle {
public:
	static void Create(int16_t x, int16_t y);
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
