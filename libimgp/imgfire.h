#pragma once

#include <cstdint>

#include "libimgp/image.h"

// The rising flames: an 8-bit heat field seeded along its bottom every step,
// each pixel taking the cooled average of its neighbourhood, shown through
// the fire palette.
class CImgFire {
public:
	CImgFire();

	// Both fields at the size, cold, in the current process's pool. The width
	// must be above 8 and the height at least 30, else 0 and nothing changes.
	int Create(int32_t nWidth, uint32_t nHeight);
	// Flips the current field and burns from it into the other one.
	void Step();
	// Field 0 through the palette at (x, y), every pixel written.
	int Draw(CImage32* pDst, int32_t x, int32_t y) const;

	int GetIndex() const { return nIndex_; }
	const CImage8& GetField(int n) const { return aImage_[n & 1]; }

private:
	int nIndex_;
	CImage8 aImage_[2];
	const uint32_t* pPalette_;
};
