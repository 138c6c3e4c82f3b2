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

// Eight pixels a step; the row's last ones in a step with the lanes past
// its end masked off.
__attribute__((target("avx2"))) void FillSpanRowAvx2(uint32_t* pRow, int32_t* pZRow, const uint32_t* pTexels,
	int32_t x0, int32_t nEnd, const SpanStep& s)
{
	__m256i z = LanesAvx2(s.z, s.dz), u = LanesAvx2(s.u, s.du), v = LanesAvx2(s.v, s.dv);
	const __m256i dz = _mm256_set1_epi32(Low32(s.dz * 8)), du = _mm256_set1_epi32(Low32(s.du * 8));
	const __m256i dv = _mm256_set1_epi32(Low32(s.dv * 8));
	const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
	const __m256i wrap = _mm256_set1_epi32((int)(SPAN_TEXTURE_TEXELS - 1)), key = _mm256_set1_epi32((int)SPRITE_KEY);
	for (int32_t x = x0; x < nEnd; x += 8) {
		const __m256i inRow = _mm256_cmpgt_epi32(_mm256_set1_epi32(nEnd - x), lanes);
		int* pZ = reinterpret_cast<int*>(pZRow + x);
		const __m256i pass = _mm256_and_si256(inRow, _mm256_cmpgt_epi32(_mm256_maskload_epi32(pZ, inRow), z));
		const __m256i index = _mm256_and_si256(
			_mm256_add_epi32(_mm256_slli_epi32(_mm256_srai_epi32(v, 16), 8), _mm256_srai_epi32(u, 16)), wrap);
		// Every texel of the row is read, so the gather need not wait for the depths.
		const __m256i texel = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(pTexels),
			index, inRow, 4);
		const __m256i drawn = _mm256_andnot_si256(_mm256_cmpeq_epi32(texel, key), pass);
		_mm256_maskstore_epi32(reinterpret_cast<int*>(pRow + x), drawn, texel);
		_mm256_maskstore_epi32(pZ, drawn, z);
		z = _mm256_add_epi32(z, dz);
		u = _mm256_add_epi32(u, du);
		v = _mm256_add_epi32(v, dv);
	}
}

// The same eight pixels a step with the masks in mask registers, whose
// masked loads and stores are cheaper than AVX2's.
__attribute__((target("avx512f,avx512vl"))) void FillSpanRowAvx512(uint32_t* pRow, int32_t* pZRow,
	const uint32_t* pTexels, int32_t x0, int32_t nEnd, const SpanStep& s)
{
	__m256i z = LanesAvx2(s.z, s.dz), u = LanesAvx2(s.u, s.du), v = LanesAvx2(s.v, s.dv);
	const __m256i dz = _mm256_set1_epi32(Low32(s.dz * 8)), du = _mm256_set1_epi32(Low32(s.du * 8));
	const __m256i dv = _mm256_set1_epi32(Low32(s.dv * 8));
	const __m256i wrap = _mm256_set1_epi32((int)(SPAN_TEXTURE_TEXELS - 1)), key = _mm256_set1_epi32((int)SPRITE_KEY);
	for (int32_t x = x0; x < nEnd; x += 8) {
		const __mmask8 inRow = (__mmask8)FirstLanes<8>(nEnd - x);
		int32_t* pZ = pZRow + x;
		const __mmask8 pass = _mm256_mask_cmpgt_epi32_mask(inRow, _mm256_maskz_loadu_epi32(inRow, pZ), z);
		const __m256i index = _mm256_and_si256(
			_mm256_add_epi32(_mm256_slli_epi32(_mm256_srai_epi32(v, 16), 8), _mm256_srai_epi32(u, 16)), wrap);
		const __m256i texel =
			_mm256_mmask_i32gather_epi32(_mm256_setzero_si256(), inRow, index, reinterpret_cast<const int*>(pTexels), 4);
		const __mmask8 drawn = _mm256_mask_cmpneq_epi32_mask(pass, texel, key);
		_mm256_mask_storeu_epi32(pRow + x, drawn, texel);
		_mm256_mask_storeu_epi32(pZ, drawn, z);
		z = _mm256_add_epi32(z, dz);
		u = _mm256_add_epi32(u, du);
		v = _mm256_add_epi32(v, dv);
	}
}
#endif

}  // namespace

void FillSpanRow(SimdLevel nLevel, uint32_t* pRow, int32_t* pZRow, const uint32_t* pTexels, int32_t x0, int32_t nEnd,
	const SpanStep& s)
{
#if defined(__x86_64__)
	// Wider gathers were no faster than eight lanes.
	if (nLevel == SIMD_AVX512) {
		FillSpanRowAvx512(pRow, pZRow, pTexels, x0, nEnd, s);
		return;
	}
	if (nLevel == SIMD_AVX2) {
		FillSpanRowAvx2(pRow, pZRow, pTexels, x0, nEnd, s);
		return;
	}
#endif
	FillEachSpanPixel(pRow, pZRow, pTexels, x0, nEnd, s, [](uint32_t texel, uint32_t, int32_t) { return texel; });
}
