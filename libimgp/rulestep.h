#pragma once

// The vector steps of the paletted rules, shared by the loops that look
// colours up in a palette and those that read them from 32-bit pixels: the
// same integer steps as one pixel's, and where a colour is the key the
// destination left as it is.

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "libimgp/blendop.h"
#include "libimgp/image.h"
#include "libimgp/pal8rows.h"

// One colour through the operators' own rules.
template <Pal8Rule RULE>
inline void RuleStepPlain(uint32_t* pD, const uint32_t* pColour)
{
	if (RULE == PAL8_COPY) *pD = *pColour;
	if (RULE == PAL8_KEY) g_BlendKey.Blend(pD, pColour);
	if (RULE == PAL8_HALF) g_BlendHalf.Blend(pD, pColour);
	if (RULE == PAL8_ADD) g_BlendAdd.Blend(pD, pColour);
}

#if defined(__x86_64__)
// Eight colours s, the lanes of mask (masked stores are slow on some
// processors with AVX2: where the colour is the key, the destination's own
// pixel is written back).
template <Pal8Rule RULE>
__attribute__((target("avx2"))) inline void RuleStepAvx2(uint32_t* pD, __m256i s, __m256i mask)
{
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

// Up to sixteen colours s, the lanes of mask: where the colour is not the
// key, the rule's result is written.
template <Pal8Rule RULE>
__attribute__((target("avx512f,avx512bw"))) inline void RuleStepAvx512(uint32_t* pD, __m512i s, __mmask16 mask)
{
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

#endif
