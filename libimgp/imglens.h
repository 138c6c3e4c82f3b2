#pragma once

#include <cstdint>

class CImage32;

// A magnifying lens over a 96 x 96 square, driven by a table of source
// offsets built at its first use.
constexpr int LENS_SIZE = 96;

class CImgLens {
public:
	// Magnifies the square whose top-left corner is (x, y); only the pixels
	// inside the lens's disc that land in both images are written.
	void Apply(CImage32* pDst, int32_t x, int32_t y, const CImage32* pSrc) const;
};

extern CImgLens gImgLens;
