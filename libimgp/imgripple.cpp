#include "libimgp/imgripple.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numbers>

#include "libimgp/blitframe.h"
#include "libimgp/image.h"

namespace {

constexpr int RIPPLE_SINES = 256;
// Above every distance from the centre: the hypotenuse is below the sum of
// the sides.
constexpr int RIPPLE_DISTANCES = RIPPLE_W / 2 + RIPPLE_H / 2 + 1;

struct RippleTables {
	// Distance from the centre, [y][x] so that rows are read in order, truncated.
	int32_t aDistance[RIPPLE_H][RIPPLE_W];
	// sin (i * 2 pi / 255) for i up to 254; the last slot is 0.
	float aSine[RIPPLE_SINES];

	float Sine(int64_t n) const { return aSine[n & (RIPPLE_SINES - 1)]; }
};

RippleTables MakeTables()
{
	RippleTables t;
	for (int y = 0; y < RIPPLE_H; ++y)
		for (int x = 0; x < RIPPLE_W; ++x) {
			const int dx = x - RIPPLE_W / 2, dy = y - RIPPLE_H / 2;
			t.aDistance[y][x] = (int32_t)std::sqrt((float)(dx * dx + dy * dy));
		}
	for (int i = 0; i < RIPPLE_SINES - 1; ++i) t.aSine[i] = (float)std::sin(i * 2.0 * std::numbers::pi / 255.0);
	t.aSine[RIPPLE_SINES - 1] = 0.0f;
	return t;
}

// Built at the first frame that needs them.
const RippleTables& Tables()
{
	static const RippleTables tables = MakeTables();
	return tables;
}

float gfRipplePhase = 0.0f;
float gfHeightMapPhase = 0.0f;

// The phase moved on by one frame at fps, as its table offset.
int32_t AdvancePhase(float* pPhase, float fps)
{
	*pPhase += 60.0f / fps * 0.2f;
	return TruncSat(*pPhase * 20.0f);
}

int32_t CoveredW(const CImage* pImage)
{
	return std::min(pImage->GetWidth(), (int32_t)RIPPLE_W);
}

int32_t CoveredH(const CImage* pImage)
{
	return std::min((int32_t)pImage->GetHeight(), (int32_t)RIPPLE_H);
}

}  // namespace

CImgRipple gImgRipple;

// Each ring's shift is worked out once a frame. Away from the source's edges
// every shifted pixel lies inside it, so those runs need no test.
PIXEL_LOOP_CLONES void CImgRipple::Apply(CImage32* pDst, const CImage32* pSrc, float fps)
{
	const int32_t a = AdvancePhase(&gfRipplePhase, fps);
	const RippleTables& t = Tables();
	int32_t aShift[RIPPLE_DISTANCES];
	int32_t nReach = 0;  // the longest shift either way
	for (int32_t d = 0; d < RIPPLE_DISTANCES; ++d) {
		aShift[d] = (int32_t)(3.0f * t.Sine(12 * (int64_t)d + a));
		nReach = std::max(nReach, std::abs(aShift[d]));
	}
	const int32_t nW = CoveredW(pDst), nH = CoveredH(pDst);
	const int32_t nSrcW = pSrc->GetWidth(), nSrcH = (int32_t)pSrc->GetHeight();
	const uint32_t* pS = (const uint32_t*)pSrc->GetBits();
	const ptrdiff_t nDiagonal = (ptrdiff_t)(pSrc->GetPitch() / sizeof(uint32_t)) + 1;
	const auto fEdgeRun = [&](uint32_t* pD, const int32_t* pDistance, int32_t y, int32_t x0, int32_t x1) {
		for (int32_t x = x0; x < x1; ++x) {
			const int32_t k = aShift[pDistance[x]];
			const int32_t sx = x + k, sy = y + k;
			if (sx >= 0 && sx < nSrcW && sy >= 0 && sy < nSrcH) pD[x] = Row32(pSrc, sy)[sx];
		}
	};
	for (int32_t y = 0; y < nH; ++y) {
		uint32_t* pD = Row32(pDst, y);
		const int32_t* pDistance = t.aDistance[y];
		const bool bRowInside = y >= nReach && y + nReach < nSrcH;
		const int32_t x0 = bRowInside ? std::min(nReach, nW) : nW;
		const int32_t x1 = std::max(x0, std::min(nW, nSrcW - nReach));
		fEdgeRun(pD, pDistance, y, 0, x0);
		if (x0 < x1) {
			const uint32_t* pS0 = pS + (ptrdiff_t)y * (nDiagonal - 1);
			int32_t aRowShift[RIPPLE_W];
			uint32_t aRow[RIPPLE_W];
			for (int32_t x = x0; x < x1; ++x) aRowShift[x] = aShift[pDistance[x]];
			// A pass for each shift, each pixel taking its own shift's: the first,
			// the longest shift up and left, fills the row.
			std::copy(pS0 - nReach * nDiagonal + x0, pS0 - nReach * nDiagonal + x1, aRow + x0);
			for (int32_t k = 1 - nReach; k <= nReach; ++k) {
				const uint32_t* pShifted = pS0 + k * nDiagonal;
				for (int32_t x = x0; x < x1; ++x) {
					const uint32_t v = pShifted[x];
					aRow[x] = aRowShift[x] == k ? v : aRow[x];
				}
			}
			std::copy(aRow + x0, aRow + x1, pD + x0);
		}
		fEdgeRun(pD, pDistance, y, x1, nW);
	}
}

void CImgRipple::MakeHeightMap(CImage8* pDst, float fps)
{
	const int32_t h = AdvancePhase(&gfHeightMapPhase, fps);
	const RippleTables& t = Tables();
	for (int32_t y = 0; y < CoveredH(pDst); ++y) {
		uint8_t* pD = pDst->GetLine((uint32_t)y);
		for (int32_t x = 0; x < CoveredW(pDst); ++x) {
			const int64_t d = t.aDistance[y][x];
			const float s = std::clamp((t.Sine(h + 12 * d) + t.Sine(h + 8 * d) + t.Sine(h + 4 * d)) / 3.0f, -1.0f, 1.0f);
			pD[x] = (uint8_t)(int32_t)(255.0f * (s + 1.0f) / 2.0f);
		}
	}
}

float CImgRipple::GetPhase()
{
	return gfRipplePhase;
}

void DisplaceByMap(CImage32* pDst, const CImage32* pSrc, const CImage8* pMap, int32_t amount)
{
	const int32_t nW = std::min(pDst->GetWidth(), pMap->GetWidth());
	const uint32_t nH = std::min(pDst->GetHeight(), pMap->GetHeight());
	for (uint32_t y = 0; y < nH; ++y) {
		uint32_t* pD = Row32(pDst, (int32_t)y);
		const uint8_t* pM = pMap->GetLine(y);
		for (int32_t x = 0; x < nW; ++x) {
			const int64_t k = (int64_t)amount * (128 - pM[x]) / 128;
			if (InsideImage(pSrc, x + k, y + k)) pD[x] = Row32(pSrc, (int32_t)(y + k))[x + k];
		}
	}
}
