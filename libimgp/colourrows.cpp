#include "libimgp/colourrows.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "libimgp/pixelrules.h"

namespace {

void BrightenPlain(uint32_t* pDst, const uint32_t* pSrc, uint32_t nCount, int16_t amount)
{
	for (uint32_t i = 0; i < nCount; ++i) pDst[i] = AddToChannels<CPixel32>(pSrc[i], amount);
}

void GreyPlain(uint32_t* pDst, const uint32_t* pSrc, uint32_t nCount)
{
	for (uint32_t i = 0; i < nCount; ++i) pDst[i] = GreyOf<CPixel32>(pSrc[i]);
}

// The amount as the three channel bytes of a word, saturating adds for an
// amount above 0 and saturating subtractions below: the same clamp as
// AddToChannels, whose amounts beyond 255 act as 255.
struct ChannelStep {
	uint32_t nBytes;
	bool bDown;
};

ChannelStep StepOf(int16_t amount)
{
	const int32_t n = std::clamp<int32_t>(amount, -255, 255);
	return {(uint32_t)(n < 0 ? -n : n) * 0x010101u, n < 0};
}

#if defined(__x86_64__)
constexpr uint32_t RGB_MASK = 0x00FFFFFF;

// (r + g + b) / 3 for sums up to 765 is (sum * 21846) >> 16: the products'
// error stays below a third for sums under 32768.
constexpr int16_t THIRD_16 = 21846;

__attribute__((target("avx2"))) void BrightenAvx2(uint32_t* pDst, const uint32_t* pSrc, uint32_t nCount,
	int16_t amount)
{
	const ChannelStep step = StepOf(amount);
	const __m256i n = _mm256_set1_epi32((int)step.nBytes), mask = _mm256_set1_epi32((int)RGB_MASK);
	uint32_t i = 0;
	for (; i + 8 <= nCount; i += 8) {
		const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pSrc + i));
		const __m256i r = step.bDown ? _mm256_subs_epu8(s, n) : _mm256_adds_epu8(s, n);
		_mm256_storeu_si256(reinterpret_cast<__m256i*>(pDst + i), _mm256_and_si256(r, mask));
	}
	BrightenPlain(pDst + i, pSrc + i, nCount - i, amount);
}

// b + g and r + 0 in the two halves of each word by one multiply-add of
// bytes, summed by a second; the third in the low half; its low byte
// copied to the three channel bytes.
__attribute__((target("avx2"))) void GreyAvx2(uint32_t* pDst, const uint32_t* pSrc, uint32_t nCount)
{
	const __m256i ones8 = _mm256_set1_epi32(0x00010101), ones16 = _mm256_set1_epi16(1);
	const __m256i third = _mm256_set1_epi32(THIRD_16);
	const __m256i spread = _mm256_setr_epi8(0, 0, 0, -1, 4, 4, 4, -1, 8, 8, 8, -1, 12, 12, 12, -1, 0, 0, 0, -1, 4, 4,
		4, -1, 8, 8, 8, -1, 12, 12, 12, -1);
	uint32_t i = 0;
	for (; i + 8 <= nCount; i += 8) {
		const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pSrc + i));
		const __m256i sum = _mm256_madd_epi16(_mm256_maddubs_epi16(s, ones8), ones16);
		const __m256i k = _mm256_mulhi_epu16(sum, third);
		_mm256_storeu_si256(reinterpret_cast<__m256i*>(pDst + i), _mm256_shuffle_epi8(k, spread));
	}
	GreyPlain(pDst + i, pSrc + i, nCount - i);
}

#define COLOUR_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))

// Sixteen pixels a step, the last step's lanes past the run masked off.
COLOUR_AVX512 void BrightenAvx512(uint32_t* pDst, const uint32_t* pSrc, uint32_t nCount, int16_t amount)
{
	const ChannelStep step = StepOf(amount);
	const __m512i n = _mm512_set1_epi32((int)step.nBytes), mask = _mm512_set1_epi32((int)RGB_MASK);
	for (uint32_t i = 0; i < nCount; i += 16) {
		const __mmask16 lanes = nCount - i >= 16 ? (__mmask16)0xFFFF : (__mmask16)((1u << (nCount - i)) - 1);
		const __m512i s = _mm512_maskz_loadu_epi32(lanes, pSrc + i);
		const __m512i r = step.bDown ? _mm512_subs_epu8(s, n) : _mm512_adds_epu8(s, n);
		_mm512_mask_storeu_epi32(pDst + i, lanes, _mm512_and_si512(r, mask));
	}
}

COLOUR_AVX512 void GreyAvx512(uint32_t* pDst, const uint32_t* pSrc, uint32_t nCount)
{
	const __m512i ones8 = _mm512_set1_epi32(0x00010101), ones16 = _mm512_set1_epi16(1);
	const __m512i third = _mm512_set1_epi32(THIRD_16);
	// Bytes 0, 0, 0, none, 4, 4, 4, none ... in each sixteen.
	const __m512i spread = _mm512_set4_epi32((int)0xFF0C0C0C, (int)0xFF080808, (int)0xFF040404, (int)0xFF000000);
	for (uint32_t i = 0; i < nCount; i += 16) {
		const __mmask16 lanes = nCount - i >= 16 ? (__mmask16)0xFFFF : (__mmask16)((1u << (nCount - i)) - 1);
		const __m512i s = _mm512_maskz_loadu_epi32(lanes, pSrc + i);
		const __m512i sum = _mm512_madd_epi16(_mm512_maddubs_epi16(s, ones8), ones16);
		const __m512i k = _mm512_mulhi_epu16(sum, third);
		_mm512_mask_storeu_epi32(pDst + i, lanes, _mm512_shuffle_epi8(k, spread));
	}
}
#endif

}  // namespace

void BrightenPixels(SimdLevel nLevel, uint32_t* pDst, const uint32_t* pSrc, uint32_t nCount, int16_t amount)
{
#if defined(__x86_64__)
	if (nLevel == SIMD_AVX512) return BrightenAvx512(pDst, pSrc, nCount, amount);
	if (nLevel == SIMD_AVX2) return BrightenAvx2(pDst, pSrc, nCount, amount);
#endif
	BrightenPlain(pDst, pSrc, nCount, amount);
}

void GreyPixels(SimdLevel nLevel, uint32_t* pDst, const uint32_t* pSrc, uint32_t nCount)
{
#if defined(__x86_64__)
	if (nLevel == SIMD_AVX512) return GreyAvx512(pDst, pSrc, nCount);
	if (nLevel == SIMD_AVX2) return GreyAvx2(pDst, pSrc, nCount);
#endif
	GreyPlain(pDst, pSrc, nCount);
}
