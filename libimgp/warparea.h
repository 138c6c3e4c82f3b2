#pragma once

// Resampling over an area of the destination whose source is a rectangle of
// the same size: the region blits pass their clipped area, the whole-image
// filters the whole image. Every sample stays inside the source rectangle.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "libimgp/blitframe.h"
#include "libimgp/image.h"
#include "system/random.h"

template <class T>
T* RowOf(const CImage* pImage, int32_t y)
{
	return (T*)pImage->GetLine((uint32_t)y);
}

// The whole image as an area of itself.
inline CBltArea WholeArea(const CImage* pImage)
{
	const int32_t w = pImage->GetWidth(), h = (int32_t)pImage->GetHeight();
	return {0, 0, {0, 0, w, h}, w, h};
}

inline bool SameSize(const CImage* pA, const CImage* pB)
{
	return pA != nullptr && pB != nullptr && pA->GetWidth() == pB->GetWidth() && pA->GetHeight() == pB->GetHeight();
}

// Every pixel of the area takes fSample (column, row), both counted from the
// area's top-left.
template <class T, class F>
void ResampleArea(CImage* pDst, const CBltArea& a, F fSample)
{
	for (int32_t i = 0; i < a.h; ++i) {
		T* pD = RowOf<T>(pDst, a.y + i) + a.x;
		for (int32_t j = 0; j < a.w; ++j) pD[j] = fSample(j, i);
	}
}

// Blocks from the area's top-left take their top-left source pixel.
template <class T>
void MosaicArea(CImage* pDst, const CBltArea& a, const CImage* pSrc, int32_t nBlockW, int32_t nBlockH)
{
	ResampleArea<T>(pDst, a, [&](int32_t j, int32_t i) {
		return RowOf<T>(pSrc, a.rect.top + i - i % nBlockH)[a.rect.left + j - j % nBlockW];
	});
}

// Pixel (j, i) takes source ((j + dx) mod w, (i + dy) mod h).
template <class T>
void ScrollArea(CImage* pDst, const CBltArea& a, const CImage* pSrc, int32_t dx, int32_t dy)
{
	if (a.w <= 0) return;
	for (int32_t i = 0; i < a.h; ++i) {
		T* pD = RowOf<T>(pDst, a.y + i) + a.x;
		const T* pS = RowOf<T>(pSrc, a.rect.top + WrapMod((int64_t)i + dy, a.h)) + a.rect.left;
		int32_t sx = WrapMod(dx, a.w);
		for (int32_t j = 0; j < a.w; ++j) {
			pD[j] = pS[sx];
			if (++sx == a.w) sx = 0;
		}
	}
}

// Each pixel from a random neighbour within r, the horizontal draw first;
// a pixel for which fKeep (source pixel) holds is copied without a draw.
template <class T, class F>
void ScatterArea(CImage* pDst, const CBltArea& a, const CImage* pSrc, int64_t r, F fKeep)
{
	const int64_t nSpan = 2 * r + 1;
	const CImgRect& rc = a.rect;
	ResampleArea<T>(pDst, a, [&](int32_t j, int32_t i) {
		const int32_t sx0 = rc.left + j, sy0 = rc.top + i;
		const T s = RowOf<T>(pSrc, sy0)[sx0];
		if (fKeep(s)) return s;
		const int32_t sx = ClampInt(sx0 + GetRandom() % nSpan - r, rc.left, rc.right - 1);
		const int32_t sy = ClampInt(sy0 + GetRandom() % nSpan - r, rc.top, rc.bottom - 1);
		return RowOf<T>(pSrc, sy)[sx];
	});
}

// |amount| taps, step pixels apart, to the right for a positive amount and
// to the left for a negative one, held inside the rectangle's columns; the
// nearest tap weighs |amount|, the farthest 1. amount is not 0.
template <class P>
void MotionBlurArea(CImage* pDst, const CBltArea& a, const CImage* pSrc, int32_t amount, uint32_t step)
{
	typedef typename P::Word T;
	const int32_t nTaps = std::abs(amount);
	const int32_t nStep = amount > 0 ? (int32_t)step : -(int32_t)step;
	const uint32_t nWeights = (uint32_t)(nTaps * (nTaps + 1) / 2);
	ResampleArea<T>(pDst, a, [&](int32_t j, int32_t i) {
		const T* pS = RowOf<T>(pSrc, a.rect.top + i);
		// At most 128 taps: the weights sum to 8256 at most and the channel
		// sums stay below 2^22, so 32 bits hold them and divide faster.
		uint32_t nR = 0, nG = 0, nB = 0;
		int32_t sx = a.rect.left + j;
		for (int32_t k = 1; k <= nTaps; ++k) {
			sx = ClampInt((int64_t)sx + nStep, a.rect.left, a.rect.right - 1);
			const uint32_t nWeight = (uint32_t)(nTaps + 1 - k);
			nR += P::R(pS[sx]) * nWeight;
			nG += P::G(pS[sx]) * nWeight;
			nB += P::B(pS[sx]) * nWeight;
		}
		return P::Pack(nR / nWeights, nG / nWeights, nB / nWeights);
	});
}

// 16.16 steps of a rotation by angle and a zoom about the centre (cx, cy),
// computed once per call.
struct CRotoSteps {
	int64_t nCosZ;
	int64_t nSinZ;
	int64_t nU0;
	int64_t nV0;
};

inline CRotoSteps MakeRotoSteps(double cx, double cy, float angle, float zoom)
{
	const double fCos = std::cos(angle), fSin = std::sin(angle);
	return {TruncSat(fCos / zoom * 65536), TruncSat(fSin / zoom * 65536),
		TruncSat((-cx * fCos + cy * fSin) / zoom * 65536), TruncSat((-cx * fSin - cy * fCos) / zoom * 65536)};
}

// The centre shows source (u, v); fSource (column, row) reads the source at
// a position that may lie anywhere.
template <class T, class F>
void RotoZoomArea(CImage* pDst, const CBltArea& a, const CRotoSteps& steps, int32_t u, int32_t v, F fSource)
{
	const int64_t nOffU = (int64_t)u * 65536, nOffV = (int64_t)v * 65536;
	int64_t nU0 = steps.nU0, nV0 = steps.nV0;
	for (int32_t i = 0; i < a.h; ++i) {
		T* pD = RowOf<T>(pDst, a.y + i);
		int64_t nU = nU0, nV = nV0;
		for (int32_t j = 0; j < a.w; ++j) {
			pD[a.x + j] = fSource((nU + nOffU) >> 16, (nV + nOffV) >> 16);
			nU += steps.nCosZ;
			nV += steps.nSinZ;
		}
		nU0 -= steps.nSinZ;
		nV0 += steps.nCosZ;
	}
}
