#pragma once

#include <cstdint>

class CImage8;
class CImage32;

// Rings spreading from the centre of a 160 x 120 frame, driven by a table of
// distances and a sine table built at their first use.
constexpr int RIPPLE_W = 160;
constexpr int RIPPLE_H = 120;

class CImgRipple {
public:
	// One frame: the phase moves on by 12 / fps, then every pixel of the
	// destination (up to 160 x 120) takes the source shifted diagonally by
	// -2 .. 2; a pixel whose source lies outside keeps what it held.
	void Apply(CImage32* pDst, const CImage32* pSrc, float fps);
	// A height map of three rings, with a phase of its own.
	void MakeHeightMap(CImage8* pDst, float fps);
	// The phase shared by every Apply; it only grows.
	static float GetPhase();
};

extern CImgRipple gImgRipple;

// Every pixel of the destination that the map covers takes the source
// shifted diagonally by amount * (128 - map) / 128, when that lies inside.
void DisplaceByMap(CImage32* pDst, const CImage32* pSrc, const CImage8* pMap, int32_t amount);
