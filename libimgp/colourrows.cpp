#include "libimgp/colourrows.h"

#include <algorithm>
#include <bit>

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

constexpr float SEPIA_K = 1.0f / 255.0f;
static_assert(std::bit_cast<uint32_t>(SEPIA_K) == 0x3B808081u);
constexpr float SEPIA_CB = -0.2f;
constexpr float SEPIA_CR = 0.1f;
// The terms each channel adds to the luma, as the compiler folds them.
constexpr float SEPIA_RED = 1.402f * SEPIA_CR;
constexpr float SEPIA_GREEN_CB = 0.344414f * SEPIA_CB;
constexpr float SEPIA_GREEN_CR = 0.71414f * SEPIA_CR;
constexpr float SEPIA_BLUE = 1.772f * SEPIA_CB;

// 255 v truncated, for v clamped to 0 .. 1. Clamping the product instead
// gives the same value (255 v is 255 or more for v over 1, and truncates to
// 0 or less for v under 0) without branches.
uint32_t SepiaChannel(float v)
{
	return (uint32_t)std::clamp((int32_t)(255.0f * v), 0, 255);
}

uint32_t SepiaRGB(uint32_t s)
{
	const float r = ChannelR(s) * SEPIA_K;
	const float g = ChannelG(s) * SEPIA_K;
	const float b = ChannelB(s) * SEPIA_K;
	const float fY = 0.299f * r + 0.587f * g + 0.114f * b;
	return PackRGB(SepiaChannel(fY + SEPIA_RED), SepiaChannel(fY - SEPIA_GREEN_CB - SEPIA_GREEN_CR),
		SepiaChannel(fY + SEPIA_BLUE));
}

// The tone of a keyed pixel is worked out and dropped, so that the loop
// has no branch and vectorises.
void SepiaPlain(uint32_t* pDst, const uint32_t* pSrc, uint32_t nCount, uint32_t key)
{
	for (uint32_t i = 0; i < nCount; ++i) pDst[i] = SelectWord(pSrc[i] == key, pSrc[i], SepiaRGB(pSrc[i]));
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

// The plain loop as the compiler vectorises it for AVX2.
__attribute__((target("avx2"))) void SepiaAvx2(uint32_t* pDst, const uint32_t* pSrc, uint32_t nCount, uint32_t key)
{
	for (uint32_t i = 0; i < nCount; ++i) pDst[i] = SelectWord(pSrc[i] == key, pSrc[i], SepiaRGB(pSrc[i]));
}

#define COLOUR_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))

// Sixteen pixels a step, the last step's lanes past the run masked off.
COLOUR_AVX512 void BrightenAvx512(uint32_t* pDst, const uint32_t* pSrc, uint32_t nCount, int16_t amount)
{
	const ChannelStep step = StepOf(amount);
	const __m512i n = _mm512_set1_epi32((int)step.nBytes), mask = _mm512_set1_epi32((int)RGB_MASK);
	for (uint32_t i = 0; i < nCount; i += 16) {
		const __mmask16 lanes = (__mmask16)FirstLanes<16>(nCount - i);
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
		const __mmask16 lanes = (__mmask16)FirstLanes<16>(nCount - i);
		const __m512i s = _mm512_maskz_loadu_epi32(lanes, pSrc + i);
		const __m512i sum = _mm512_madd_epi16(_mm512_maddubs_epi16(s, ones8), ones16);
		const __m512i k = _mm512_mulhi_epu16(sum, third);
		_mm512_mask_storeu_epi32(pDst + i, lanes, _mm512_shuffle_epi8(k, spread));
	}
}

// The channel at the shift of sixteen pixels, times SEPIA_K.
COLOUR_AVX512 inline __m512 SepiaInput(__m512i s, unsigned nShift)
{
	// (The mask-zero forms: the plain ones read an undefined register.)
	const __m512i c = _mm512_and_si512(_mm512_maskz_srli_epi32((__mmask16)0xFFFF, s, nShift), _mm512_set1_epi32(0xFF));
	return _mm512_mul_ps(_mm512_maskz_cvtepi32_ps((__mmask16)0xFFFF, c), _mm512_set1_ps(SEPIA_K));
}

// 255 v truncated and held inside 0 .. 255, sixteen lanes.
COLOUR_AVX512 inline __m512i SepiaChannels(__m512 v)
{
	const __mmask16 all = 0xFFFF;
	const __m512i n = _mm512_maskz_cvttps_epi32(all, _mm512_mul_ps(_mm512_set1_ps(255.0f), v));
	return _mm512_maskz_min_epi32(all, _mm512_maskz_max_epi32(all, n, _mm512_setzero_si512()), _mm512_set1_epi32(255));
}

// Sixteen pixels a step through the plain rule's float operations in its
// order (the file is built without fused multiply-adds, which round once
// where the rule rounds twice).
COLOUR_AVX512 void SepiaAvx512(uint32_t* pDst, const uint32_t* pSrc, uint32_t nCount, uint32_t key)
{
	const __mmask16 all = 0xFFFF;
	for (uint32_t i = 0; i < nCount; i += 16) {
		const __mmask16 lanes = (__mmask16)FirstLanes<16>(nCount - i);
		const __m512i s = _mm512_maskz_loadu_epi32(lanes, pSrc + i);
		const __m512 r = SepiaInput(s, 16), g = SepiaInput(s, 8), b = SepiaInput(s, 0);
		const __m512 y = _mm512_add_ps(
			_mm512_add_ps(_mm512_mul_ps(_mm512_set1_ps(0.299f), r), _mm512_mul_ps(_mm512_set1_ps(0.587f), g)),
			_mm512_mul_ps(_mm512_set1_ps(0.114f), b));
		const __m512i red = SepiaChannels(_mm512_add_ps(y, _mm512_set1_ps(SEPIA_RED)));
		const __m512i green = SepiaChannels(
			_mm512_sub_ps(_mm512_sub_ps(y, _mm512_set1_ps(SEPIA_GREEN_CB)), _mm512_set1_ps(SEPIA_GREEN_CR)));
		const __m512i blue = SepiaChannels(_mm512_add_ps(y, _mm512_set1_ps(SEPIA_BLUE)));
		const __m512i tone = _mm512_or_si512(_mm512_or_si512(_mm512_maskz_slli_epi32(all, red, 16), _mm512_maskz_slli_epi32(all, green, 8)), blue);
		const __mmask16 keyed = _mm512_cmpeq_epi32_mask(s, _mm512_set1_epi32((int)key));
		_mm512_mask_storeu_epi32(pDst + i, lanes, _mm512_mask_blend_epi32(keyed, tone, s));
	}
}
#endif

// The loops of a rule at each level: NAME##Plain, NAME##Avx2, NAME##Avx512.
template <class... Args>
struct RuleLoops {
	void (*fPlain)(Args...);
	void (*fAvx2)(Args...);
	void (*fAvx512)(Args...);
};

#if defined(__x86_64__)
#define LOOPS(NAME) RuleLoops{NAME##Plain, NAME##Avx2, NAME##Avx512}
#else
#define LOOPS(NAME) RuleLoops{NAME##Plain, NAME##Plain, NAME##Plain}
#endif

template <class... Args, class... Given>
void RunAtLevel(SimdLevel nLevel, const RuleLoops<Args...>& loops, Given... args)
{
	if (nLevel == SIMD_AVX512) return loops.fAvx512(args...);
	if (nLevel == SIMD_AVX2) return loops.fAvx2(args...);
	loops.fPlain(args...);
}

}  // namespace

void BrightenPixels(SimdLevel nLevel, uint32_t* pDst, const uint32_t* pSrc, uint32_t nCount, int16_t amount)
{
	RunAtLevel(nLevel, LOOPS(Brighten), pDst, pSrc, nCount, amount);
}

void GreyPixels(SimdLevel nLevel, uint32_t* pDst, const uint32_t* pSrc, uint32_t nCount)
{
	RunAtLevel(nLevel, LOOPS(Grey), pDst, pSrc, nCount);
}

void SepiaPixels(SimdLevel nLevel, uint32_t* pDst, const uint32_t* pSrc, uint32_t nCount, uint32_t key)
{
	RunAtLevel(nLevel, LOOPS(Sepia), pDst, pSrc, nCount, key);
}
