#include "libimgp/keyrows.h"

#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// Sixteen pixels a step, stored under the mask of those that are not the
// key; a row's last step masked to its pixels.
__attribute__((target("avx512f"))) void CopyUnkeyedAvx512(const PixelRows& rows, uint32_t key)
{
	const __m512i k = _mm512_set1_epi32((int)key);
	const int32_t nW = rows.nW;
	const __mmask16 tail = (__mmask16)FirstLanes<16>(nW % 16);
	uint32_t* pD = rows.pDst;
	const uint32_t* pS = rows.pSrc;
	for (int32_t i = 0; i < rows.nH; ++i, pD += rows.nDstPitch, pS += rows.nSrcPitch) {
		int32_t j = 0;
		for (; j + 16 <= nW; j += 16) {
			const __m512i s = _mm512_loadu_si512(pS + j);
			_mm512_mask_storeu_epi32(pD + j, _mm512_cmpneq_epi32_mask(s, k), s);
		}
		if (j < nW) {
			const __m512i s = _mm512_maskz_loadu_epi32(tail, pS + j);
			_mm512_mask_storeu_epi32(pD + j, _mm512_mask_cmpneq_epi32_mask(tail, s, k), s);
		}
	}
}
#endif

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
