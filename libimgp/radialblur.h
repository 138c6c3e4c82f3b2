#pragma once

#include <cstdint>

#include "libimgp/simdlevel.h"

class CImage32;

// Blurs the region x1 .. x2, y1 .. y2 (inclusive) of the input into the
// output along the lines through the region's centre; the smear grows with
// the distance from the centre to strength / 8 pixels each way at the
// corners. Taps outside the input are dropped. 0 and nothing written when
// the region does not lie in the output.
int RadialBlur(CImage32* out, const CImage32* in, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t strength);
// The same by the loops of a level the processor has; every level gives the
// plain loop's pixels.
int RadialBlur(SimdLevel nLevel, CImage32* out, const CImage32* in, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
	int32_t strength);
