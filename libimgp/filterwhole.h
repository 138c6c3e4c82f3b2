#pragma once

// Whole-image filters shared by the 16-bit and 32-bit images. Colour rules
// walk the pixels as one run; filters that move pixels go row by row.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "libimgp/image.h"
#include "libimgp/pixelrules.h"
#include "libimgp/warparea.h"
#include "libimgp/waveshifts.h"
#include "system/random.h"

template <class T>
T* PixelsOf(const CImage* pImage)
{
	return (T*)pImage->GetBits();
}

inline int CopyWhole(CImage* pDst, const CImage* pSrc)
{
	if (!SameSize(pDst, pSrc)) return 0;
	if (pDst != pSrc && pDst->GetSize() != 0) memcpy(pDst->GetBits(), pSrc->GetBits(), pDst->GetSize());
	return 1;
}

// d = fPixel (d, s) for every pixel.
template <class T, class F>
int MixPixels(CImage* pDst, const CImage* pSrc, F fPixel)
{
	if (!SameSize(pDst, pSrc)) return 0;
	T* pD = PixelsOf<T>(pDst);
	const T* pS = PixelsOf<T>(pSrc);
	const uint32_t n = pDst->GetSize() / sizeof(T);
	for (uint32_t i = 0; i < n; ++i) pD[i] = fPixel(pD[i], pS[i]);
	return 1;
}

// Every pixel becomes fPixel (), in order.
template <class T, class F>
void FillPixels(CImage* pDst, F fPixel)
{
	T* pD = PixelsOf<T>(pDst);
	const uint32_t n = pDst->GetSize() / sizeof(T);
	for (uint32_t i = 0; i < n; ++i) pD[i] = fPixel();
}

// Grey k in every pixel, k = GetRandom() % (n + 1).
template <class P>
void FillGreyNoise(CImage* pDst, uint8_t n)
{
	FillPixels<typename P::Word>(pDst, [n]() { return P::Grey((uint32_t)(GetRandom() % (n + 1))); });
}

template <class P>
int BrightnessImage(CImage* pDst, const CImage* pSrc, int16_t amount)
{
	typedef typename P::Word T;
	return MixPixels<T>(pDst, pSrc, [amount](T, T s) { return AddToChannels<P>(s, amount); });
}

template <class P>
int NegateImage(CImage* pDst, const CImage* pSrc)
{
	typedef typename P::Word T;
	return MixPixels<T>(pDst, pSrc, [](T, T s) { return (T)~s; });
}

template <class P>
int GreyImage(CImage* pDst, const CImage* pSrc)
{
	typedef typename P::Word T;
	return MixPixels<T>(pDst, pSrc, [](T, T s) { return GreyOf<P>(s); });
}

template <class T>
int MosaicImage(CImage* pDst, const CImage* pSrc, uint16_t blockW, uint16_t blockH)
{
	if (!SameSize(pDst, pSrc) || blockW == 0 || blockH == 0) return 0;
	MosaicArea<T>(pDst, WholeArea(pDst), pSrc, blockW, blockH);
	return 1;
}

template <class P>
int MotionBlurImage(CImage* pDst, const CImage* pSrc, int8_t amount, uint8_t step)
{
	if (amount == 0) return CopyWhole(pDst, pSrc);
	if (!SameSize(pDst, pSrc)) return 0;
	MotionBlurArea<P>(pDst, WholeArea(pDst), pSrc, amount, step);
	return 1;
}

template <class T>
int ScatterImage(CImage* pDst, const CImage* pSrc, int32_t radius)
{
	if (!SameSize(pDst, pSrc)) return 0;
	ScatterArea<T>(pDst, WholeArea(pDst), pSrc, radius, [](T) { return false; });
	return 1;
}

// pTemp has the source's size or is empty when it could not be made.
template <class T>
int ScrollImage(CImage* pDst, const CImage* pSrc, int32_t dx, int32_t dy, CImage* pTemp)
{
	if (!SameSize(pDst, pSrc) || !SameSize(pTemp, pSrc)) return 0;
	ScrollArea<T>(pTemp, WholeArea(pTemp), pSrc, dx, dy);
	return CopyWhole(pDst, pTemp);
}

// Pixel t of a line of nLen takes source pixel t - nShift where there is one,
// else 0; the pixels are written first to last.
template <class FD, class FS>
void ShiftLine(int32_t nLen, int32_t nShift, FD fDst, FS fSrc)
{
	const int32_t nFrom = (int32_t)std::clamp<int64_t>(nShift, 0, nLen);
	const int32_t nTo = (int32_t)std::clamp<int64_t>((int64_t)nLen + nShift, 0, nLen);
	int32_t t = 0;
	for (; t < nFrom; ++t) fDst(t) = 0;
	for (; t < nTo; ++t) fDst(t) = fSrc(t - nShift);
	for (; t < nLen; ++t) fDst(t) = 0;
}

// Line n (a row, or a column when bVertical) moves along itself by
// trunc(sin((n + count) * k) * amplitude), k = cycles * 2 pi / the number of
// lines; what is uncovered is 0.
template <class T>
int WaveImage(CImage* pDst, const CImage* pSrc, int32_t amplitude, int32_t cycles, uint32_t nCount, bool bVertical)
{
	if (!SameSize(pDst, pSrc)) return 0;
	const int32_t nW = pDst->GetWidth(), nH = (int32_t)pDst->GetHeight();
	const int32_t nLines = bVertical ? nW : nH, nLen = bVertical ? nH : nW;
	const float k = (float)cycles * 6.283185f / (float)nLines;
	thread_local CWaveShifts cShifts;
	const int32_t* pShifts = cShifts.Get(nLines, amplitude, k, nCount);
	for (int32_t n = 0; n < nLines; ++n) {
		const int32_t nShift = pShifts[n];
		if (bVertical) {
			ShiftLine(nLen, nShift, [&](int32_t t) -> T& { return RowOf<T>(pDst, t)[n]; },
				[&](int32_t t) { return RowOf<T>(pSrc, t)[n]; });
			continue;
		}
		T* pD = RowOf<T>(pDst, n);
		const T* pS = RowOf<T>(pSrc, n);
		if (pD + nLen <= pS || pS + nLen <= pD) {
			// Rows apart: what the loop would write, a copy and two fills.
			const int32_t nFrom = (int32_t)std::clamp<int64_t>(nShift, 0, nLen);
			const int32_t nTo = (int32_t)std::clamp<int64_t>((int64_t)nLen + nShift, 0, nLen);
			memset(pD, 0, (size_t)nFrom * sizeof(T));
			if (nTo > nFrom) memcpy(pD + nFrom, pS + nFrom - nShift, (size_t)(nTo - nFrom) * sizeof(T));
			memset(pD + std::max(nFrom, nTo), 0, (size_t)(nLen - std::max(nFrom, nTo)) * sizeof(T));
			continue;
		}
		ShiftLine(nLen, nShift, [pD](int32_t t) -> T& { return pD[t]; }, [pS](int32_t t) { return pS[t]; });
	}
	return 1;
}

template <class T>
int RotoZoomImage(CImage* pDst, int32_t cx, int32_t cy, const CImage* pSrc, int32_t u, int32_t v, float angle,
	float zoom, int bMask)
{
	if (pSrc == nullptr) return 0;
	const int32_t nSW = pSrc->GetWidth(), nSH = (int32_t)pSrc->GetHeight();
	if (nSW <= 0 || nSH <= 0) return 0;
	const CRotoSteps steps = MakeRotoSteps(cx, cy, angle, zoom);
	RotoZoomArea<T>(pDst, WholeArea(pDst), steps, u, v, [&](int64_t sx, int64_t sy) {
		const int32_t x = bMask ? (int32_t)(sx & (nSW - 1)) : WrapMod(sx, nSW);
		const int32_t y = bMask ? (int32_t)(sy & (nSH - 1)) : WrapMod(sy, nSH);
		return RowOf<T>(pSrc, y)[x];
	});
	return 1;
}
