#include "libimgp/pal8rows.h"

#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "libimgp/blendop.h"
#include "libimgp/clip.h"
#include "libimgp/image.h"

namespace {

uint32_t* DstRow(CImage32* pDst, const CClip& c, int32_t i)
{
	return (uint32_t*)pDst->GetLine((uint32_t)(c.nOutDstY + i)) + c.nOutDstX;
}

const uint8_t* SrcRow(const CImage8* pSrc, const CClip& c, int32_t i)
{
	return pSrc->GetLine((uint32_t)(c.nOutSrcY + i)) + c.nOutSrcX;
}

// A pixel at a time through the operators' own rules.
template <Pal8Rule RULE>
void BlendPal8Plain(CImage32* pDst, const CClip& c, const CImage8* pSrc, const uint32_t* pPalette)
{
	const int32_t nW = c.nOutW;  // a local the pixel writes cannot change
	for (int32_t i = 0; i < c.nOutH; ++i) {
		uint32_t* pD = DstRow(pDst, c, i);
		const uint8_t* pS = SrcRow(pSrc, c, i);
		for (int32_t j = 0; j < nW; ++j) {
			const uint32_t* pColour = &pPalette[pS[j]];
			if (RULE == PAL8_COPY) pD[j] = *pColour;
			if (RULE == PAL8_KEY) g_BlendKey.Blend(&pD[j], pColour);
			if (RULE == PAL8_HALF) g_BlendHalf.Blend(&pD[j], pColour);
			if (RULE == PAL8_ADD) g_BlendAdd.Blend(&pD[j], pColour);
		}
	}
}

#if defined(__x86_64__)
// Eight pixels a step: the indices widened, their colours gathered from the
// palette, the rule applied to all eight with the same integer steps as one
// pixel's, and where a colour is the key the destination's own pixel
// written back. A row's last pixels are a step of their own, the lanes past
// the row masked off.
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
		uint32_t* pD = DstRow(pDst, c, i);
		const uint8_t* pS = SrcRow(pSrc, c, i);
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

#define PAL8_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))

// The palette held in sixteen registers of sixteen colours.
struct Pal8Registers {
	__m512i p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15;
};

PAL8_AVX512 inline Pal8Registers LoadPalette(const uint32_t* pPalette)
{
	const uint32_t* p = pPalette;
	return {_mm512_loadu_si512(p), _mm512_loadu_si512(p + 16), _mm512_loadu_si512(p + 32),
		_mm512_loadu_si512(p + 48), _mm512_loadu_si512(p + 64), _mm512_loadu_si512(p + 80),
		_mm512_loadu_si512(p + 96), _mm512_loadu_si512(p + 112), _mm512_loadu_si512(p + 128),
		_mm512_loadu_si512(p + 144), _mm512_loadu_si512(p + 160), _mm512_loadu_si512(p + 176),
		_mm512_loadu_si512(p + 192), _mm512_loadu_si512(p + 208), _mm512_loadu_si512(p + 224),
		_mm512_loadu_si512(p + 240)};
}

// The colours of sixteen indices: each pair of registers looks up the
// indices' low five bits, and bits 5, 6 and 7 pick among the eight
// results. No memory is read, so no gather is needed.
PAL8_AVX512 inline __m512i LookUp16(const Pal8Registers& pal, __m512i index)
{
	const __mmask16 bit5 = _mm512_test_epi32_mask(index, _mm512_set1_epi32(32));
	const __mmask16 bit6 = _mm512_test_epi32_mask(index, _mm512_set1_epi32(64));
	const __mmask16 bit7 = _mm512_test_epi32_mask(index, _mm512_set1_epi32(128));
	const __m512i a0 = _mm512_mask_blend_epi32(bit5, _mm512_permutex2var_epi32(pal.p0, index, pal.p1),
		_mm512_permutex2var_epi32(pal.p2, index, pal.p3));
	const __m512i a1 = _mm512_mask_blend_epi32(bit5, _mm512_permutex2var_epi32(pal.p4, index, pal.p5),
		_mm512_permutex2var_epi32(pal.p6, index, pal.p7));
	const __m512i a2 = _mm512_mask_blend_epi32(bit5, _mm512_permutex2var_epi32(pal.p8, index, pal.p9),
		_mm512_permutex2var_epi32(pal.p10, index, pal.p11));
	const __m512i a3 = _mm512_mask_blend_epi32(bit5, _mm512_permutex2var_epi32(pal.p12, index, pal.p13),
		_mm512_permutex2var_epi32(pal.p14, index, pal.p15));
	return _mm512_mask_blend_epi32(bit7, _mm512_mask_blend_epi32(bit6, a0, a1), _mm512_mask_blend_epi32(bit6, a2, a3));
}

// Up to sixteen pixels, the lanes of mask: where the colour is not the key,
// the rule's result is written.
template <Pal8Rule RULE>
PAL8_AVX512 inline void Pal8StepAvx512(uint32_t* pD, const uint8_t* pS, __mmask16 mask, const Pal8Registers& pal)
{
	const __m512i s = LookUp16(pal, _mm512_maskz_cvtepu8_epi32(mask, _mm_maskz_loadu_epi8(mask, pS)));
	if (RULE == PAL8_COPY) {
		_mm512_mask_storeu_epi32(pD, mask, s);
		return;
	}
	const __mmask16 drawn = _mm512_mask_cmpneq_epi32_mask(mask, s, _mm512_set1_epi32((int)SPRITE_KEY));
	__m512i r = s;
	if (RULE != PAL8_KEY) {
		const __m512i d = _mm512_maskz_loadu_epi32(drawn, pD);
		const __m512i half = _mm512_set1_epi32(0x7F7F7F);
		if (RULE == PAL8_HALF)
			r = _mm512_add_epi32(_mm512_and_si512(_mm512_maskz_srli_epi32(drawn, s, 1), half),
				_mm512_and_si512(_mm512_maskz_srli_epi32(drawn, d, 1), half));
		if (RULE == PAL8_ADD) r = _mm512_and_si512(_mm512_adds_epu8(d, s), _mm512_set1_epi32(0xFFFFFF));
	}
	_mm512_mask_storeu_epi32(pD, drawn, r);
}

template <Pal8Rule RULE>
PAL8_AVX512 void BlendPal8Avx512(CImage32* pDst, const CClip& c, const CImage8* pSrc, const uint32_t* pPalette)
{
	const Pal8Registers pal = LoadPalette(pPalette);
	const int32_t nW = c.nOutW;
	const __mmask16 tail = (__mmask16)((1u << (nW % 16)) - 1);
	// Rows follow each other a pitch apart.
	uint32_t* pD = DstRow(pDst, c, 0);
	const uint8_t* pS = SrcRow(pSrc, c, 0);
	const ptrdiff_t nDstPitch = pDst->GetPitch() / 4, nSrcPitch = pSrc->GetPitch();
	for (int32_t i = 0; i < c.nOutH; ++i, pD += nDstPitch, pS += nSrcPitch) {
		int32_t j = 0;
		for (; j + 16 <= nW; j += 16) Pal8StepAvx512<RULE>(pD + j, pS + j, 0xFFFF, pal);
		if (j < nW) Pal8StepAvx512<RULE>(pD + j, pS + j, tail, pal);
	}
}

#endif

}  // namespace

void BlendPal8Rows(SimdLevel nLevel, Pal8Rule nRule, CImage32* pDst, const CClip& c, const CImage8* pSrc,
	const uint32_t* pPalette)
{
	const auto fRun = [&](auto fCopy, auto fKey, auto fHalf, auto fAdd) {
		if (nRule == PAL8_COPY) fCopy(pDst, c, pSrc, pPalette);
		else if (nRule == PAL8_KEY) fKey(pDst, c, pSrc, pPalette);
		else if (nRule == PAL8_HALF) fHalf(pDst, c, pSrc, pPalette);
		else fAdd(pDst, c, pSrc, pPalette);
	};
#if defined(__x86_64__)
	if (nLevel == SIMD_AVX512) {
		fRun(BlendPal8Avx512<PAL8_COPY>, BlendPal8Avx512<PAL8_KEY>, BlendPal8Avx512<PAL8_HALF>,
			BlendPal8Avx512<PAL8_ADD>);
		return;
	}
	if (nLevel == SIMD_AVX2) {
		fRun(BlendPal8Avx2<PAL8_COPY>, BlendPal8Avx2<PAL8_KEY>, BlendPal8Avx2<PAL8_HALF>, BlendPal8Avx2<PAL8_ADD>);
		return;
	}
#endif
	fRun(BlendPal8Plain<PAL8_COPY>, BlendPal8Plain<PAL8_KEY>, BlendPal8Plain<PAL8_HALF>, BlendPal8Plain<PAL8_ADD>);
}
