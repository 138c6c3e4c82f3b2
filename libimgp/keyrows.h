#pragma once

#include <cstddef>
#include <cstdint>

#include "libimgp/pal8rows.h"
#include "libimgp/simdlevel.h"

// nH rows of nW 32-bit pixels, each row's first pixel a pitch (in pixels)
// after the last row's, in both the destination and the source.
struct PixelRows {
	uint32_t* pDst;
	ptrdiff_t nDstPitch;
	const uint32_t* pSrc;
	ptrdiff_t nSrcPitch;
	int32_t nW;
	int32_t nH;
};

// Every source pixel that is not key copied to its destination pixel, left
// to right, top to bottom, by the loops of a level the processor has; every
// level gives the plain loop's pixels, overlapping rows included.
void CopyUnkeyedRows(SimdLevel nLevel, const PixelRows& rows, uint32_t key);
// Every source colour met with its destination pixel by the rule, as
// BlendPal8Rows meets palette colours (SPRITE_KEY is the key of every rule
// but the copy), by the loops of a level the processor has; the rows do
// not overlap.
void BlendRuleRows(SimdLevel nLevel, Pal8Rule nRule, const PixelRows& rows);
