#pragma once

#include <cstdint>

#include "libimgp/image.h"
#include "libimgp/simdlevel.h"

// A textured row's depth and texel position at its first pixel and their
// steps a pixel, texels in 16.16.
struct SpanStep {
	int64_t z, dz;
	int64_t u, du;
	int64_t v, dv;
};

// The texels of the renderer's banks.
constexpr int32_t SPAN_TEXTURE_SIDE = 256;
constexpr uint32_t SPAN_TEXTURE_TEXELS = SPAN_TEXTURE_SIDE * SPAN_TEXTURE_SIDE;

// Pixels x0 to nEnd - 1 of a row, a pixel at a time, pixel i with the first
// pixel's values stepped i times: where its depth is below the z-buffer's
// and its texel ((v >> 16) * 256 + (u >> 16), wrapped inside the bank) is
// not the key, fPixel (texel, screen pixel, x) is written with the depth.
template <class F>
void FillEachSpanPixel(uint32_t* pRow, int32_t* pZRow, const uint32_t* pTexels, int32_t x0, int32_t nEnd, SpanStep s,
	F fPixel)
{
	for (int32_t x = x0; x < nEnd; ++x, s.z += s.dz, s.u += s.du, s.v += s.dv) {
		if (!(s.z < pZRow[x])) continue;
		const uint32_t texel = pTexels[((s.v >> 16) * SPAN_TEXTURE_SIDE + (s.u >> 16)) & (SPAN_TEXTURE_TEXELS - 1)];
		if (texel == SPRITE_KEY) continue;
		pRow[x] = fPixel(texel, pRow[x], x);
		pZRow[x] = (int32_t)s.z;
	}
}

// A row of a triangle: pixels x0 to nEnd - 1 of an image row and its
// z-buffer row, stepped from s.
struct SpanRow {
	uint32_t* pRow;
	int32_t* pZRow;
	int32_t x0, nEnd;
	SpanStep s;
};

// Each row as FillEachSpanPixel with the texel written as it is, eight
// pixels at a time from AVX2 on. The steps, and the depth and texel position
// of every pixel, fit 32 bits, as the renderer's spans give them; the loops
// of any level the processor has give the same pixels.
void FillSpanRows(SimdLevel nLevel, const uint32_t* pTexels, const SpanRow* pRows, int32_t nRows);
