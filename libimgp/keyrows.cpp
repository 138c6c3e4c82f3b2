#include "libimgp/keyrows.h"

#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "libimgp/image.h"
#include "libimgp/rulestep.h"

namespace {

void CopyUnkeyedPlain(const PixelRows& rows, uint32_t key)
{
	uint32_t* pD = rows.pDst;
	const uint32_t* pS = rows.pSrc;
	for (int32_t i = 0; i < rows.nH; ++i, pD += rows.nDstPitch, pS += rows.nSrcPitch)
		for (int32_t j = 0; j < rows.nW; ++j)
			if (pS[j] != key) pD[j] = pS[j];
}

// Whether a destination row may meet a source row: the steps read a whole
// vector before they write, which the plain loop does not.
bool RowsMayMeet(const PixelRows& rows)
{
	const auto fSpan = [&rows](const uint32_t* p, ptrdiff_t nPitch) {
		const ptrdiff_t nLast = (rows.nH - 1) * nPitch;
		return std::pair{(uintptr_t)(p + (nLast < 0 ? nLast : 0)), (uintptr_t)(p + (nLast > 0 ? nLast : 0) + rows.nW)};
	};
	const auto d = fSpan(rows.pDst, rows.nDstPitch), s = fSpan(rows.pSrc, rows.nSrcPitch);
	return d.first < s.second && s.first < d.second;
}

#if defined(__x86_64__)
// Eight pixels a step: the destination's own pixels put back where the
// source is the key (masked stores are slow on some processors with AVX2);
// a row's last pixels the plain way.
__attribute__((target("avx2"))) void CopyUnkeyedAvx2(const PixelRows& rows, uint32_t key)
{
	const __m256i k = _mm256_set1_epi32((int)key);
	uint32_t* pD = rows.pDst;
	const uint32_t* pS = rows.pSrc;
	for (int32_t i = 0; i < rows.nH; ++i, pD += rows.nDstPitch, pS += rows.nSrcPitch) {
		int32_t j = 0;
		for (; j + 8 <= rows.nW; j += 8) {
			const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pS + j));
			const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pD + j));
			_mm256_storeu_si256(reinterpret_cast<__m256i*>(pD + j), _mm256_blendv_epi8(s, d, _mm256_cmpeq_epi32(s, k)));
		}
		for (; j < rows.nW; ++j)
			if (pS[j] != key) pD[j] = pS[j];
	}
}

#define KEYROWS_AVX512 __attribute__((target("avx512f,avx512bw")))

// step (destination, up to sixteen source pixels, their lanes) over every
// row, sixteen pixels a step, a row's last ones a step masked to them.
template <class TStep>
KEYROWS_AVX512 inline void StepRowsAvx512(const PixelRows& rows, const TStep& step)
{
	const int32_t nW = rows.nW;
	const __mmask16 tail = (__mmask16)FirstLanes<16>(nW % 16);
	uint32_t* pD = rows.pDst;
	const uint32_t* pS = rows.pSrc;
	for (int32_t i = 0; i < rows.nH; ++i, pD += rows.nDstPitch, pS += rows.nSrcPitch) {
		int32_t j = 0;
		for (; j + 16 <= nW; j += 16) step(pD + j, _mm512_loadu_si512(pS + j), (__mmask16)0xFFFF);
		if (j < nW) step(pD + j, _mm512_maskz_loadu_epi32(tail, pS + j), tail);
	}
}

// The pixels that are not the key stored under their mask.
struct KeyStepAvx512 {
	__m512i key;
	KEYROWS_AVX512 void operator()(uint32_t* pD, __m512i s, __mmask16 lanes) const
	{
		_mm512_mask_storeu_epi32(pD, _mm512_mask_cmpneq_epi32_mask(lanes, s, key), s);
	}
};

template <Pal8Rule RULE>
struct RuleStepsAvx512 {
	KEYROWS_AVX512 void operator()(uint32_t* pD, __m512i s, __mmask16 lanes) const
	{
		RuleStepAvx512<RULE>(pD, s, lanes);
	}
};

KEYROWS_AVX512 void CopyUnkeyedAvx512(const PixelRows& rows, uint32_t key)
{
	StepRowsAvx512(rows, KeyStepAvx512{_mm512_set1_epi32((int)key)});
}

// Eight colours a step; a row's last ones a step masked to them.
template <Pal8Rule RULE>
__attribute__((target("avx2"))) void BlendRuleAvx2(const PixelRows& rows)
{
	const int32_t nW = rows.nW;
	const __m256i tail = _mm256_cmpgt_epi32(_mm256_set1_epi32(nW % 8), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
	uint32_t* pD = rows.pDst;
	const uint32_t* pS = rows.pSrc;
	for (int32_t i = 0; i < rows.nH; ++i, pD += rows.nDstPitch, pS += rows.nSrcPitch) {
		int32_t j = 0;
		for (; j + 8 <= nW; j += 8)
			RuleStepAvx2<RULE>(pD + j, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pS + j)),
				_mm256_set1_epi32(-1));
		if (j < nW)
			RuleStepAvx2<RULE>(pD + j, _mm256_maskload_epi32(reinterpret_cast<const int*>(pS + j), tail), tail);
	}
}

template <Pal8Rule RULE>
KEYROWS_AVX512 void BlendRuleAvx512(const PixelRows& rows)
{
	StepRowsAvx512(rows, RuleStepsAvx512<RULE>{});
}
#endif

template <Pal8Rule RULE>
void BlendRulePlain(const PixelRows& rows)
{
	uint32_t* pD = rows.pDst;
	const uint32_t* pS = rows.pSrc;
	for (int32_t i = 0; i < rows.nH; ++i, pD += rows.nDstPitch, pS += rows.nSrcPitch)
		for (int32_t j = 0; j < rows.nW; ++j) RuleStepPlain<RULE>(&pD[j], &pS[j]);
}

}  // namespace

void CopyUnkeyedRows(SimdLevel nLevel, const PixelRows& rows, uint32_t key)
{
	if (rows.nW <= 0 || rows.nH <= 0) return;
#if defined(__x86_64__)
	if (!RowsMayMeet(rows)) {
		if (nLevel == SIMD_AVX512) return CopyUnkeyedAvx512(rows, key);
		if (nLevel == SIMD_AVX2) return CopyUnkeyedAvx2(rows, key);
	}
#endif
	CopyUnkeyedPlain(rows, key);
}

void BlendRuleRows(SimdLevel nLevel, Pal8Rule nRule, const PixelRows& rows)
{
	if (nRule == PAL8_KEY) return CopyUnkeyedRows(nLevel, rows, SPRITE_KEY);
	if (rows.nW <= 0 || rows.nH <= 0) return;
	const auto fRun = [&](auto fCopy, auto fHalf, auto fAdd) {
		if (nRule == PAL8_COPY) fCopy(rows);
		else if (nRule == PAL8_HALF) fHalf(rows);
		else fAdd(rows);
	};
#if defined(__x86_64__)
	if (nLevel == SIMD_AVX512) return fRun(BlendRuleAvx512<PAL8_COPY>, BlendRuleAvx512<PAL8_HALF>, BlendRuleAvx512<PAL8_ADD>);
	if (nLevel == SIMD_AVX2) return fRun(BlendRuleAvx2<PAL8_COPY>, BlendRuleAvx2<PAL8_HALF>, BlendRuleAvx2<PAL8_ADD>);
#endif
	fRun(BlendRulePlain<PAL8_COPY>, BlendRulePlain<PAL8_HALF>, BlendRulePlain<PAL8_ADD>);
}
