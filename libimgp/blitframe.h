#pragma once

#include <cmath>
#include <cstdint>

#include "libimgp/image.h"
#include "system/util/wrapmod.h"

// On the pixel loops that run over many pixels a frame (the sprites' blits,
// the screen effects): a second copy built for AVX2, which the loader picks
// where the processor has it, with what they call built in. The vectors
// are twice as wide; the arithmetic, lane by lane, is the same (no fused
// multiply-add).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PIXEL_LOOP_CLONES __attribute__((target_clones("avx2", "default"), flatten))
#else
#define PIXEL_LOOP_CLONES
#endif

// The clipped part of a region blit: destination point, source rectangle and size.
struct CBltArea {
	int32_t x;
	int32_t y;
	CImgRect rect;
	int32_t w;
	int32_t h;
};

inline int ClipBltArea(const CImage32* pDst, int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top,
	int32_t right, int32_t bottom, CBltArea* pArea)
{
	pArea->x = x;
	pArea->y = y;
	pArea->rect = {left, top, right, bottom};
	if (!pDst->ClipBlt(&pArea->x, &pArea->y, pSrc, &pArea->rect)) return 0;
	pArea->w = pArea->rect.right > pArea->rect.left ? pArea->rect.right - pArea->rect.left : 0;
	pArea->h = pArea->rect.bottom > pArea->rect.top ? pArea->rect.bottom - pArea->rect.top : 0;
	return 1;
}

inline uint32_t* Row32(const CImage* pImage, int32_t y)
{
	return (uint32_t*)pImage->GetLine((uint32_t)y);
}

// The region blit frame: fPixel (destination pixel, source pixel) for every
// pixel of the clipped rectangle, left to right, top to bottom.
template <class F>
int BltEachPixel(CImage32* pDst, int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, F fPixel)
{
	CBltArea a;
	if (!ClipBltArea(pDst, x, y, pSrc, left, top, right, bottom, &a)) return 0;
	const int32_t nW = a.w;  // a local the pixel writes cannot change, so the row loop can vectorise
	for (int32_t i = 0; i < a.h; ++i) {
		uint32_t* pD = Row32(pDst, a.y + i) + a.x;
		const uint32_t* pS = Row32(pSrc, a.rect.top + i) + a.rect.left;
		for (int32_t j = 0; j < nW; ++j) fPixel(pD[j], pS[j]);
	}
	return 1;
}

// a when bPick, else b. As a mask, not a branch: a ?: here lets the
// compiler move the work for b behind a branch, and the loop no longer vectorises.
inline uint32_t SelectWord(bool bPick, uint32_t a, uint32_t b)
{
	const uint32_t nMask = 0u - (uint32_t)bPick;
	return (a & nMask) | (b & ~nMask);
}

inline bool InsideImage(const CImage* pImage, int64_t x, int64_t y)
{
	return x >= 0 && x < pImage->GetWidth() && y >= 0 && y < (int64_t)pImage->GetHeight();
}

inline uint32_t ChannelR(uint32_t c) { return (c >> 16) & 0xFF; }
inline uint32_t ChannelG(uint32_t c) { return (c >> 8) & 0xFF; }
inline uint32_t ChannelB(uint32_t c) { return c & 0xFF; }
inline uint32_t PackRGB(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }

inline int32_t ClampInt(int64_t v, int32_t lo, int32_t hi)
{
	return v < lo ? lo : v > hi ? hi : (int32_t)v;
}

// Truncation toward zero, saturated to the 32-bit range (0 for NaN).
inline int32_t TruncSat(double v)
{
	if (std::isnan(v)) return 0;
	if (v <= -2147483648.0) return INT32_MIN;
	if (v >= 2147483647.0) return INT32_MAX;
	return (int32_t)v;
}

