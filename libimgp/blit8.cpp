#include "libimgp/blit8.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "libimgp/blendop.h"
#include "libimgp/clip.h"
#include "libimgp/image.h"

namespace {

CClip MakeRegionClip(const CImage* pDst, int32_t x, int32_t y, int32_t srcX, int32_t srcY, int32_t nWidth,
	int32_t nHeight, const CImage* pSrc)
{
	CClip c = MakeClip(x, y, pDst->GetWidth(), (int32_t)pDst->GetHeight(), pSrc->GetWidth(), (int32_t)pSrc->GetHeight());
	c.nClipW = c.nDstW;
	c.nClipH = c.nDstH;
	c.nRectX = srcX;
	c.nRectY = srcY;
	c.nRectW = nWidth;
	c.nRectH = nHeight;
	return c;
}

CClip MakeOverlapClip(const CImage* pDst, int32_t x, int32_t y, const CImage* pSrc)
{
	return MakeRegionClip(pDst, x, y, 0, 0, 0, 0, pSrc);
}

// fRow (destination row, source row) for every row of a clipped part.
template <class F>
void EachClippedRow(const CClip& c, F fRow)
{
	for (int32_t i = 0; i < c.nOutH; ++i) fRow(c.nOutDstY + i, c.nOutSrcY + i);
}

uint32_t* PixelAt32(const CImage* pImage, int32_t x, int32_t y)
{
	return (uint32_t*)pImage->GetLine((uint32_t)y) + x;
}

uint8_t* PixelAt8(const CImage* pImage, int32_t x, int32_t y)
{
	return pImage->GetLine((uint32_t)y) + x;
}

void ApplyRows8(CImage8* pDst, const CImage8* pSrc, const CClip& c, RowFunc8 pRowFunc)
{
	EachClippedRow(c, [&](int32_t nDstY, int32_t nSrcY) {
		pRowFunc(PixelAt8(pDst, c.nOutDstX, nDstY), PixelAt8(pSrc, c.nOutSrcX, nSrcY), c.nOutW);
	});
}

// Every pixel of the clipped part through fBlend (destination, palette colour).
template <class F>
void BlendPal8(CImage32* pDst, const CClip& c, const CImage8* pSrc, const uint32_t* pPalette, F fBlend)
{
	const int32_t nW = c.nOutW;  // a local the pixel writes cannot change
	EachClippedRow(c, [&](int32_t nDstY, int32_t nSrcY) {
		uint32_t* pD = PixelAt32(pDst, c.nOutDstX, nDstY);
		const uint8_t* pS = PixelAt8(pSrc, c.nOutSrcX, nSrcY);
		for (int32_t j = 0; j < nW; ++j) fBlend(&pD[j], &pPalette[pS[j]]);
	});
}

// How the kernel's operators and the plain copy meet the destination.
enum Pal8Rule { PAL8_COPY, PAL8_KEY, PAL8_HALF, PAL8_ADD };

#if defined(__x86_64__)
// Eight pixels a step where the processor gathers: the indices widened,
// their colours gathered from the palette, the rule applied to all eight
// with the same integer steps as one pixel's, and where a colour is the key
// the destination's own pixel written back. A row's last pixels are a step
// of their own, the lanes past the row masked off.
template <Pal8Rule RULE>
__attribute__((target("avx2"))) inline void Pal8StepAvx2(uint32_t* pD, __m256i index, __m256i mask,
	const uint32_t* pPalette)
{
	const __m256i s = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(pPalette),
		index, mask, 4);
	__m256i r = s;
	if (RULE != PAL8_COPY) {
		const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(pD), mask);
		const __m256i half = _mm256_set1_epi32(0x7F7F7F);
		if (RULE == PAL8_HALF)
			r = _mm256_add_epi32(_mm256_and_si256(_mm256_srli_epi32(s, 1), half),
				_mm256_and_si256(_mm256_srli_epi32(d, 1), half));
		if (RULE == PAL8_ADD) r = _mm256_and_si256(_mm256_adds_epu8(d, s), _mm256_set1_epi32(0xFFFFFF));
		r = _mm256_blendv_epi8(r, d, _mm256_cmpeq_epi32(s, _mm256_set1_epi32((int)SPRITE_KEY)));
	}
	_mm256_maskstore_epi32(reinterpret_cast<int*>(pD), mask, r);
}

template <Pal8Rule RULE>
__attribute__((target("avx2"))) void BlendPal8Avx2(CImage32* pDst, const CClip& c, const CImage8* pSrc,
	const uint32_t* pPalette)
{
	const int32_t nW = c.nOutW;
	const __m256i all = _mm256_set1_epi32(-1);
	const __m256i tail = _mm256_cmpgt_epi32(_mm256_set1_epi32(nW % 8), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
	for (int32_t i = 0; i < c.nOutH; ++i) {
		uint32_t* pD = PixelAt32(pDst, c.nOutDstX, c.nOutDstY + i);
		const uint8_t* pS = PixelAt8(pSrc, c.nOutSrcX, c.nOutSrcY + i);
		int32_t j = 0;
		for (; j + 8 <= nW; j += 8)
			Pal8StepAvx2<RULE>(pD + j, _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pS + j))),
				all, pPalette);
		if (j == nW) continue;
		uint8_t last[8] = {};
		for (int32_t k = j; k < nW; ++k) last[k - j] = pS[k];
		Pal8StepAvx2<RULE>(pD + j, _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(last))), tail,
			pPalette);
	}
}

const bool gbGather = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif

// The rule through the gathering blit where the processor has it, else
// through fBlend a pixel at a time.
template <Pal8Rule RULE, class F>
void BlendPal8(CImage32* pDst, const CClip& c, const CImage8* pSrc, const uint32_t* pPalette, F fBlend)
{
#if defined(__x86_64__)
	if (gbGather) {
		BlendPal8Avx2<RULE>(pDst, c, pSrc, pPalette);
		return;
	}
#endif
	BlendPal8(pDst, c, pSrc, pPalette, fBlend);
}

}  // namespace

int BltPal8(CImage32* pDst, int32_t x, int32_t y, int32_t srcX, int32_t srcY, int32_t nWidth, int32_t nHeight,
	const CImage8* pSrc, const uint32_t* pPalette, const CBlendOp* pOp)
{
	CClip c = MakeRegionClip(pDst, x, y, srcX, srcY, nWidth, nHeight, pSrc);
	if (!ClipRegion(&c)) return 0;
	// The kernel's operators are called on their objects, which inlines them.
	if (pOp == &g_BlendKey)
		BlendPal8<PAL8_KEY>(pDst, c, pSrc, pPalette, [](uint32_t* pD, const uint32_t* pS) { g_BlendKey.Blend(pD, pS); });
	else if (pOp == &g_BlendHalf)
		BlendPal8<PAL8_HALF>(pDst, c, pSrc, pPalette,
			[](uint32_t* pD, const uint32_t* pS) { g_BlendHalf.Blend(pD, pS); });
	else if (pOp == &g_BlendAdd)
		BlendPal8<PAL8_ADD>(pDst, c, pSrc, pPalette, [](uint32_t* pD, const uint32_t* pS) { g_BlendAdd.Blend(pD, pS); });
	else BlendPal8(pDst, c, pSrc, pPalette, [pOp](uint32_t* pD, const uint32_t* pS) { pOp->Blend(pD, pS); });
	return 1;
}

int CopyPal8To32(CImage32* pDst, int32_t x, int32_t y, const CImage8* pSrc, const uint32_t* pPalette)
{
	CClip c = MakeOverlapClip(pDst, x, y, pSrc);
	if (!ClipOverlap(&c)) return 0;
	BlendPal8<PAL8_COPY>(pDst, c, pSrc, pPalette, [](uint32_t* pD, const uint32_t* pS) { *pD = *pS; });
	return 1;
}

void RowCopyNonZero8(uint8_t* pDst, const uint8_t* pSrc, int32_t nWidth)
{
	for (int32_t j = 0; j < nWidth; ++j)
		if (pSrc[j] != 0) pDst[j] = pSrc[j];
}

void RowAddSat8(uint8_t* pDst, const uint8_t* pSrc, int32_t nWidth)
{
	for (int32_t j = 0; j < nWidth; ++j) pDst[j] = (uint8_t)std::min(pDst[j] + pSrc[j], 255);
}

void RowAdd8(uint8_t* pDst, const uint8_t* pSrc, int32_t nWidth)
{
	for (int32_t j = 0; j < nWidth; ++j) pDst[j] = (uint8_t)(pDst[j] + pSrc[j]);
}

int BltRows8(CImage8* pDst, int32_t x, int32_t y, const CImage8* pSrc, RowFunc8 pRowFunc)
{
	CClip c = MakeOverlapClip(pDst, x, y, pSrc);
	if (!ClipOverlap(&c)) return 0;
	ApplyRows8(pDst, pSrc, c, pRowFunc);
	return 1;
}

int BltRegionRows8(CImage8* pDst, int32_t x, int32_t y, int32_t srcX, int32_t srcY, int32_t nWidth, int32_t nHeight,
	const CImage8* pSrc, RowFunc8 pRowFunc)
{
	CClip c = MakeRegionClip(pDst, x, y, srcX, srcY, nWidth, nHeight, pSrc);
	if (!ClipRegion(&c)) return 0;
	ApplyRows8(pDst, pSrc, c, pRowFunc);
	return 1;
}
