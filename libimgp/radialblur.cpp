#include "libimgp/radialblur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "libimgp/blitframe.h"
#include "libimgp/image.h"
#include "libimgp/simdlevel.h"
#include "system/gosassert.h"

namespace {

// 17 taps: the pixel, weighing 3, and 8 on either side along the line.
constexpr int RADIAL_SIDE_TAPS = 8;
constexpr uint32_t RADIAL_MIDDLE_WEIGHT = 3;
constexpr uint32_t RADIAL_WEIGHTS = 2 * RADIAL_SIDE_TAPS + RADIAL_MIDDLE_WEIGHT;
constexpr float HALF_PI = 1.57079632679f;

// A sum of up to 19 weights by its weight: n * m >> 18 with m = ceil(2^18 / w)
// is off n / w by less than 1 / w while n (w - 1) < 2^18, and n m fits 32 bits.
constexpr int TAP_MEAN_SHIFT = 18;
constexpr uint32_t TAP_SUM_MAX = RADIAL_WEIGHTS * 255;

constexpr std::array<uint32_t, RADIAL_WEIGHTS + 1> TapMeanReciprocals()
{
	std::array<uint32_t, RADIAL_WEIGHTS + 1> a{};
	for (uint32_t w = 1; w <= RADIAL_WEIGHTS; ++w) a[w] = ((1u << TAP_MEAN_SHIFT) + w - 1) / w;
	return a;
}
constexpr std::array<uint32_t, RADIAL_WEIGHTS + 1> TAP_MEAN_RECIPROCALS = TapMeanReciprocals();

constexpr uint32_t TapMean(uint32_t n, uint32_t w)
{
	return n * TAP_MEAN_RECIPROCALS[w] >> TAP_MEAN_SHIFT;
}

constexpr bool TapMeansAreExact()
{
	for (uint32_t w = 1; w <= RADIAL_WEIGHTS; ++w)
		for (uint32_t n = 0; n <= TAP_SUM_MAX; ++n)
			if (TapMean(n, w) != n / w) return false;
	return true;
}
static_assert(TapMeansAreExact());

// Red and blue summed in one word, green in another: 19 bytes of 255 stay
// within 13 bits, so the channels never meet.
struct CPackedTapSum {
	uint32_t rb = 0, g = 0;
	void Add(uint32_t s, uint32_t nWeight)
	{
		rb += (s & 0x00FF00FF) * nWeight;
		g += (s & 0x0000FF00) * nWeight;
	}
	uint32_t Mean(uint32_t nWeights) const
	{
		return PackRGB(TapMean(rb >> 16, nWeights), TapMean(g >> 8, nWeights), TapMean(rb & 0xFFFF, nWeights));
	}
};

// Offsets beyond any image stay beyond it.
int32_t TapOffset(float v)
{
	return (int32_t)std::clamp(v, -1.0e9f, 1.0e9f);
}

// The direction and the distance from the centre of every pixel of a region,
// in runs of each, kept for the next call: the slot blurs the same region
// every frame.
class CBlurGeometry {
public:
	void For(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
	{
		if (x1 == aRegion_[0] && y1 == aRegion_[1] && x2 == aRegion_[2] && y2 == aRegion_[3]) return;
		const float cx = (float)x1 + (float)(x2 - x1) / 2.0f, cy = (float)y1 + (float)(y2 - y1) / 2.0f;
		fMaxD_ = std::sqrt(((float)x2 - cx) * ((float)x2 - cx) + ((float)y2 - cy) * ((float)y2 - cy));
		aCos_.clear(), aSin_.clear(), aDist_.clear();
		for (int32_t y = y1; y <= y2; ++y)
			for (int32_t x = x1; x <= x2; ++x) {
				const float dx = (float)x - cx, dy = (float)y - cy;
				const float a = dx == 0.0f ? HALF_PI : std::atan(dy / dx);
				aCos_.push_back(std::cos(a));
				aSin_.push_back(std::sin(a));
				aDist_.push_back(std::sqrt(dx * dx + dy * dy));
			}
		aRegion_[0] = x1, aRegion_[1] = y1, aRegion_[2] = x2, aRegion_[3] = y2;
	}
	// Row r's directions and distances.
	const float* Cos(int32_t r) const { return &aCos_[(size_t)r * RegionWidth()]; }
	const float* Sin(int32_t r) const { return &aSin_[(size_t)r * RegionWidth()]; }
	const float* Dist(int32_t r) const { return &aDist_[(size_t)r * RegionWidth()]; }
	float GetMaxD() const { return fMaxD_; }

private:
	int32_t aRegion_[4] = {0, 0, -1, -1};
	float fMaxD_ = 0.0f;
	size_t RegionWidth() const { return (size_t)(aRegion_[2] - aRegion_[0] + 1); }
	std::vector<float> aCos_, aSin_, aDist_;
};

CBlurGeometry gBlurGeometry;

// Row r of the region, at y: its nW pixels from x1 on.
struct BlurRow {
	uint32_t* pOut;
	const uint32_t* pIn;
	int32_t nInW, nInH, x1, y, nW, r, strength;
	const CBlurGeometry& geo;
};

// The taps' offsets on the positive side for the pixel's direction, distance
// and the strength.
struct TapOffsets {
	int32_t aOx[RADIAL_SIDE_TAPS], aOy[RADIAL_SIDE_TAPS];
};

// A tap at offset -o lies at minus the offset of the tap at +o (truncation is
// symmetric), so one side's offsets serve both.
PIXEL_LOOP_CLONES void BlurRowPlain(const BlurRow& row)
{
	const int32_t nInW = row.nInW, nInH = row.nInH, y = row.y;
	const uint32_t* pIn = row.pIn;
	const auto fInside = [&](int32_t x, int32_t y) { return x >= 0 && x < nInW && y >= 0 && y < nInH; };
	const float* pCos = row.geo.Cos(row.r);
	const float* pSin = row.geo.Sin(row.r);
	const float* pDist = row.geo.Dist(row.r);
	const float fMaxD = row.geo.GetMaxD();
	for (int32_t i = 0; i < row.nW; ++i) {
		const int32_t x = row.x1 + i;
		const float fStep = fMaxD > 0.0f ? (float)row.strength * pDist[i] / fMaxD / 8.0f : 0.0f;
		TapOffsets t;
		for (int n = 0; n < RADIAL_SIDE_TAPS; ++n) {
			const float o = (float)(n + 1) * fStep;
			t.aOx[n] = TapOffset(pCos[i] * o);
			t.aOy[n] = TapOffset(pSin[i] * o);
		}
		// The farthest taps reach furthest.
		const int32_t nReachX = std::abs(t.aOx[RADIAL_SIDE_TAPS - 1]), nReachY = std::abs(t.aOy[RADIAL_SIDE_TAPS - 1]);
		const bool bAllInside = x - nReachX >= 0 && x + nReachX < nInW && y - nReachY >= 0 && y + nReachY < nInH;
		if (bAllInside && nReachX == 0 && nReachY == 0) {
			row.pOut[i] = pIn[y * nInW + x] & 0x00FFFFFF;
			continue;
		}
		CPackedTapSum packed;
		uint32_t nWeights = 0;
		if (fInside(x, y)) packed.Add(pIn[y * nInW + x], RADIAL_MIDDLE_WEIGHT), nWeights += RADIAL_MIDDLE_WEIGHT;
		if (bAllInside) {
			for (int n = 0; n < RADIAL_SIDE_TAPS; ++n) {
				packed.Add(pIn[(y + t.aOy[n]) * nInW + x + t.aOx[n]], 1);
				packed.Add(pIn[(y - t.aOy[n]) * nInW + x - t.aOx[n]], 1);
			}
			row.pOut[i] = packed.Mean(RADIAL_WEIGHTS);
			continue;
		}
		for (int n = 0; n < RADIAL_SIDE_TAPS; ++n)
			for (int32_t side : {1, -1}) {
				const int32_t tx = x + side * t.aOx[n], ty = y + side * t.aOy[n];
				if (fInside(tx, ty)) packed.Add(pIn[ty * nInW + tx], 1), ++nWeights;
			}
		if (nWeights != 0) row.pOut[i] = packed.Mean(nWeights);
	}
}

#if defined(__x86_64__)
#define RADIAL_AVX512 __attribute__((target("avx512f")))

// Every lane: g++ warns of an unset operand in the unmasked forms.
constexpr __mmask16 ALL_LANES = 0xFFFF;

// The lanes whose (x, y) lies in the input.
RADIAL_AVX512 inline __mmask16 InsideAvx512(__m512i x, __m512i y, __m512i nInW, __m512i nInH)
{
	return _mm512_cmplt_epu32_mask(x, nInW) & _mm512_cmplt_epu32_mask(y, nInH);
}

// TapOffset lane by lane.
RADIAL_AVX512 inline __m512i TapOffsetAvx512(__m512 v)
{
	const __m512 c =
		_mm512_maskz_min_ps(ALL_LANES, _mm512_maskz_max_ps(ALL_LANES, v, _mm512_set1_ps(-1.0e9f)), _mm512_set1_ps(1.0e9f));
	return _mm512_maskz_cvttps_epi32(ALL_LANES, c);
}

RADIAL_AVX512 inline __m512i TapMeanAvx512(__m512i sum, __m512i recip)
{
	return _mm512_maskz_srli_epi32(ALL_LANES, _mm512_mullo_epi32(sum, recip), TAP_MEAN_SHIFT);
}

// Sixteen pixels a step, the taps' offsets worked out as the plain loop does,
// every tap gathered under the mask of the taps that lie in the input; the
// weights' reciprocals are looked up lane by lane.
RADIAL_AVX512 void BlurRowAvx512(const BlurRow& row)
{
	const __m512i nInW = _mm512_set1_epi32(row.nInW), nInH = _mm512_set1_epi32(row.nInH);
	const __m512i y = _mm512_set1_epi32(row.y);
	const __m512i rbMask = _mm512_set1_epi32(0x00FF00FF), gMask = _mm512_set1_epi32(0x0000FF00);
	const __m512i lowMask = _mm512_set1_epi32(0xFFFF), lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
	static_assert(RADIAL_WEIGHTS < 32);
	uint32_t aReciprocals[32] = {};
	for (uint32_t w = 0; w <= RADIAL_WEIGHTS; ++w) aReciprocals[w] = TAP_MEAN_RECIPROCALS[w];
	const __m512i recipLow = _mm512_loadu_si512(aReciprocals), recipHigh = _mm512_loadu_si512(aReciprocals + 16);
	const float* pCos = row.geo.Cos(row.r);
	const float* pSin = row.geo.Sin(row.r);
	const float* pDist = row.geo.Dist(row.r);
	const float fMaxD = row.geo.GetMaxD();
	const __m512 fStrength = _mm512_set1_ps((float)row.strength);
	for (int32_t i = 0; i < row.nW; i += 16) {
		const __mmask16 todo = (__mmask16)FirstLanes<16>((uint32_t)(row.nW - i));
		const __m512i x = _mm512_add_epi32(_mm512_set1_epi32(row.x1 + i), lanes);
		const __m512i centre = _mm512_add_epi32(_mm512_mullo_epi32(y, nInW), x);
		const __mmask16 middle = todo & InsideAvx512(x, y, nInW, nInH);
		const __m512i m = _mm512_maskz_loadu_epi32(middle, row.pIn + (ptrdiff_t)row.y * row.nInW + row.x1 + i);
		__m512i rb = _mm512_mullo_epi32(_mm512_and_si512(m, rbMask), _mm512_set1_epi32(RADIAL_MIDDLE_WEIGHT));
		__m512i g = _mm512_mullo_epi32(_mm512_and_si512(m, gMask), _mm512_set1_epi32(RADIAL_MIDDLE_WEIGHT));
		__m512i w = _mm512_maskz_mov_epi32(middle, _mm512_set1_epi32(RADIAL_MIDDLE_WEIGHT));
		const __m512 fCos = _mm512_maskz_loadu_ps(todo, pCos + i), fSin = _mm512_maskz_loadu_ps(todo, pSin + i);
		const __m512 fDist = _mm512_maskz_loadu_ps(todo, pDist + i);
		const __m512 fStep = fMaxD > 0.0f
			? _mm512_div_ps(_mm512_div_ps(_mm512_mul_ps(fStrength, fDist), _mm512_set1_ps(fMaxD)), _mm512_set1_ps(8.0f))
			: _mm512_setzero_ps();
		for (int n = 0; n < RADIAL_SIDE_TAPS; ++n) {
			const __m512 o = _mm512_mul_ps(_mm512_set1_ps((float)(n + 1)), fStep);
			const __m512i ox = TapOffsetAvx512(_mm512_mul_ps(fCos, o));
			const __m512i oy = TapOffsetAvx512(_mm512_mul_ps(fSin, o));
			const __m512i d = _mm512_add_epi32(_mm512_mullo_epi32(oy, nInW), ox);
			const __mmask16 plus = todo & InsideAvx512(_mm512_add_epi32(x, ox), _mm512_add_epi32(y, oy), nInW, nInH);
			const __mmask16 minus = todo & InsideAvx512(_mm512_sub_epi32(x, ox), _mm512_sub_epi32(y, oy), nInW, nInH);
			const __m512i p = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), plus, _mm512_add_epi32(centre, d), row.pIn, 4);
			const __m512i q = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), minus, _mm512_sub_epi32(centre, d), row.pIn, 4);
			rb = _mm512_add_epi32(rb, _mm512_add_epi32(_mm512_and_si512(p, rbMask), _mm512_and_si512(q, rbMask)));
			g = _mm512_add_epi32(g, _mm512_add_epi32(_mm512_and_si512(p, gMask), _mm512_and_si512(q, gMask)));
			w = _mm512_mask_add_epi32(w, plus, w, _mm512_set1_epi32(1));
			w = _mm512_mask_add_epi32(w, minus, w, _mm512_set1_epi32(1));
		}
		const __m512i recip = _mm512_permutex2var_epi32(recipLow, w, recipHigh);
		const __m512i r = TapMeanAvx512(_mm512_maskz_srli_epi32(ALL_LANES, rb, 16), recip);
		const __m512i gr = TapMeanAvx512(_mm512_maskz_srli_epi32(ALL_LANES, g, 8), recip);
		const __m512i b = TapMeanAvx512(_mm512_and_si512(rb, lowMask), recip);
		const __m512i out = _mm512_or_si512(_mm512_or_si512(_mm512_maskz_slli_epi32(ALL_LANES, r, 16), _mm512_maskz_slli_epi32(ALL_LANES, gr, 8)), b);
		_mm512_mask_storeu_epi32(row.pOut + i, todo & _mm512_test_epi32_mask(w, w), out);
	}
}
#endif

}  // namespace

int RadialBlur(SimdLevel nLevel, CImage32* out, const CImage32* in, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
	int32_t strength)
{
	const bool bColumns = x1 >= 0 && x2 < out->GetWidth();
	const bool bRows = y1 >= 0 && y2 < (int32_t)out->GetHeight();
	GOS_ASSERT(x1>=0 && x2<(int)out->GetWidth());
	GOS_ASSERT(y1>=0 && y2<(int)out->GetHeight());
	if (!bColumns || !bRows) return 0;
	const int32_t nInW = in->GetWidth(), nInH = (int32_t)in->GetHeight();
	if (nInW <= 0 || nInH <= 0) return 1;
	CBlurGeometry& geo = gBlurGeometry;
	geo.For(x1, y1, x2, y2);
	for (int32_t y = y1; y <= y2; ++y) {
		const BlurRow row = {
			Row32(out, y) + x1, (const uint32_t*)in->GetBits(), nInW, nInH, x1, y, x2 - x1 + 1, y - y1, strength, geo};
#if defined(__x86_64__)
		if (nLevel == SIMD_AVX512) {
			BlurRowAvx512(row);
			continue;
		}
#endif
		BlurRowPlain(row);
	}
	return 1;
}

int RadialBlur(CImage32* out, const CImage32* in, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t strength)
{
	return RadialBlur(BestSimdLevel(), out, in, x1, y1, x2, y2, strength);
}
