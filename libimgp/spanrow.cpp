#include "libimgp/spanrow.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

#if defined(__x86_64__)
// The vector loops step every value in 32-bit lanes: lane i holds the first
// pixel's value plus i steps, which wraps as the 64-bit sum would not, but
// is the same number wherever the sum fits 32 bits.
inline int32_t Low32(int64_t n)
{
	return (int32_t)(uint32_t)(uint64_t)n;
}

__attribute__((target("avx2"))) inline __m256i LanesAvx2(int64_t nFirst, int64_t nStep)
{
	return _mm256_add_epi32(_mm256_set1_epi32(Low32(nFirst)),
		_mm256_mullo_epi32(_mm256_set1_epi32(Low32(nStep)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
}

// A row's depths and texel positions in eight lanes, from its first eight
// pixels on, a step of eight pixels at a time.
struct RowLanes {
	__m256i z, u, v;
	__m256i dz, du, dv;
};

__attribute__((target("avx2"))) inline RowLanes LanesOf(const SpanStep& s)
{
	return RowLanes{LanesAvx2(s.z, s.dz), LanesAvx2(s.u, s.du), LanesAvx2(s.v, s.dv), _mm256_set1_epi32(Low32(s.dz * 8)),
		_mm256_set1_epi32(Low32(s.du * 8)), _mm256_set1_epi32(Low32(s.dv * 8))};
}

__attribute__((target("avx2"))) inline void StepLanes(RowLanes* p)
{
	p->z = _mm256_add_epi32(p->z, p->dz);
	p->u = _mm256_add_epi32(p->u, p->du);
	p->v = _mm256_add_epi32(p->v, p->dv);
}

// The lanes' texels in the bank, wrapped inside it.
__attribute__((target("avx2"))) inline __m256i TexelIndex(const RowLanes& r)
{
	const __m256i wrap = _mm256_set1_epi32((int)(SPAN_TEXTURE_TEXELS - 1));
	return _mm256_and_si256(
		_mm256_add_epi32(_mm256_slli_epi32(_mm256_srai_epi32(r.v, 16), 8), _mm256_srai_epi32(r.u, 16)), wrap);
}

// Eight pixels a step; the row's last ones in a step with the lanes past
// its end masked off.
__attribute__((target("avx2"))) void FillSpanRowsAvx2(const uint32_t* pTexels, const SpanRow* pRows, int32_t nRows)
{
	const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), key = _mm256_set1_epi32((int)SPRITE_KEY);
	for (const SpanRow* pSpan = pRows; pSpan < pRows + nRows; ++pSpan) {
		RowLanes r = LanesOf(pSpan->s);
		for (int32_t x = pSpan->x0; x < pSpan->nEnd; x += 8, StepLanes(&r)) {
			const __m256i inRow = _mm256_cmpgt_epi32(_mm256_set1_epi32(pSpan->nEnd - x), lanes);
			int* pZ = reinterpret_cast<int*>(pSpan->pZRow + x);
			const __m256i pass = _mm256_and_si256(inRow, _mm256_cmpgt_epi32(_mm256_maskload_epi32(pZ, inRow), r.z));
			// Every texel of the row is read, so the gather need not wait for the depths.
			const __m256i texel = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(),
				reinterpret_cast<const int*>(pTexels), TexelIndex(r), inRow, 4);
			const __m256i drawn = _mm256_andnot_si256(_mm256_cmpeq_epi32(texel, key), pass);
			_mm256_maskstore_epi32(reinterpret_cast<int*>(pSpan->pRow + x), drawn, texel);
			_mm256_maskstore_epi32(pZ, drawn, r.z);
		}
	}
}

// The same eight pixels a step with the masks in mask registers, whose
// masked loads and stores are cheaper than AVX2's.
__attribute__((target("avx512f,avx512vl"))) void FillSpanRowsAvx512(const uint32_t* pTexels, const SpanRow* pRows,
	int32_t nRows)
{
	const __m256i key = _mm256_set1_epi32((int)SPRITE_KEY);
	for (const SpanRow* pSpan = pRows; pSpan < pRows + nRows; ++pSpan) {
		RowLanes r = LanesOf(pSpan->s);
		for (int32_t x = pSpan->x0; x < pSpan->nEnd; x += 8, StepLanes(&r)) {
			const __mmask8 inRow = (__mmask8)FirstLanes<8>(pSpan->nEnd - x);
			int32_t* pZ = pSpan->pZRow + x;
			const __mmask8 pass = _mm256_mask_cmpgt_epi32_mask(inRow, _mm256_maskz_loadu_epi32(inRow, pZ), r.z);
			// Only the texels of the pixels that pass the depth test are read:
			// the gather costs by the lanes it reads.
			const __m256i texel = _mm256_mmask_i32gather_epi32(_mm256_setzero_si256(), pass, TexelIndex(r),
				reinterpret_cast<const int*>(pTexels), 4);
			const __mmask8 drawn = _mm256_mask_cmpneq_epi32_mask(pass, texel, key);
			_mm256_mask_storeu_epi32(pSpan->pRow + x, drawn, texel);
			_mm256_mask_storeu_epi32(pZ, drawn, r.z);
		}
	}
}
#endif

}  // namespace

void FillSpanRows(SimdLevel nLevel, const uint32_t* pTexels, const SpanRow* pRows, int32_t nRows)
{
#if defined(__x86_64__)
	// Wider gathers were no faster than eight lanes.
	if (nLevel == SIMD_AVX512) {
		FillSpanRowsAvx512(pTexels, pRows, nRows);
		return;
	}
	if (nLevel == SIMD_AVX2) {
		FillSpanRowsAvx2(pTexels, pRows, nRows);
		return;
	}
#endif
	for (const SpanRow* pSpan = pRows; pSpan < pRows + nRows; ++pSpan)
		FillEachSpanPixel(pSpan->pRow, pSpan->pZRow, pTexels, pSpan->x0, pSpan->nEnd, pSpan->s,
			[](uint32_t texel, uint32_t, int32_t) { return texel; });
}
