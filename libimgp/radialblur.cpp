#include "libimgp/radialblur.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "libimgp/blitframe.h"
#include "libimgp/image.h"
#include "system/gosassert.h"

namespace {

// 17 taps: the pixel, weighing 3, and 8 on either side along the line.
constexpr int RADIAL_SIDE_TAPS = 8;
constexpr uint32_t RADIAL_MIDDLE_WEIGHT = 3;
constexpr uint32_t RADIAL_WEIGHTS = 2 * RADIAL_SIDE_TAPS + RADIAL_MIDDLE_WEIGHT;
constexpr float HALF_PI = 1.57079632679f;

struct CTapSum {
	uint32_t r = 0, g = 0, b = 0, w = 0;
	void Add(uint32_t s, uint32_t nWeight)
	{
		r += ChannelR(s) * nWeight;
		g += ChannelG(s) * nWeight;
		b += ChannelB(s) * nWeight;
		w += nWeight;
	}
	uint32_t Mean(uint32_t nWeights) const { return PackRGB(r / nWeights, g / nWeights, b / nWeights); }
};

// Red and blue summed in one word, green in another: 19 bytes of 255 stay
// within 13 bits, so the channels never meet.
struct CPackedTapSum {
	uint32_t rb = 0, g = 0;
	void Add(uint32_t s, uint32_t nWeight)
	{
		rb += (s & 0x00FF00FF) * nWeight;
		g += (s & 0x0000FF00) * nWeight;
	}
	uint32_t Mean() const
	{
		return PackRGB((rb >> 16) / RADIAL_WEIGHTS, (g >> 8) / RADIAL_WEIGHTS, (rb & 0xFFFF) / RADIAL_WEIGHTS);
	}
};

// Offsets beyond any image stay beyond it.
int32_t TapOffset(float v)
{
	return (int32_t)std::clamp(v, -1.0e9f, 1.0e9f);
}

// The direction and the distance from the centre of every pixel of a region,
// kept for the next call: the slot blurs the same region every frame.
struct CBlurPixel {
	float fCos, fSin, fDist;
};

class CBlurGeometry {
public:
	const CBlurPixel* For(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
	{
		if (x1 == aRegion_[0] && y1 == aRegion_[1] && x2 == aRegion_[2] && y2 == aRegion_[3]) return pixels_.data();
		const float cx = (float)x1 + (float)(x2 - x1) / 2.0f, cy = (float)y1 + (float)(y2 - y1) / 2.0f;
		fMaxD_ = std::sqrt(((float)x2 - cx) * ((float)x2 - cx) + ((float)y2 - cy) * ((float)y2 - cy));
		pixels_.clear();
		for (int32_t y = y1; y <= y2; ++y)
			for (int32_t x = x1; x <= x2; ++x) {
				const float dx = (float)x - cx, dy = (float)y - cy;
				const float a = dx == 0.0f ? HALF_PI : std::atan(dy / dx);
				pixels_.push_back({std::cos(a), std::sin(a), std::sqrt(dx * dx + dy * dy)});
			}
		aRegion_[0] = x1, aRegion_[1] = y1, aRegion_[2] = x2, aRegion_[3] = y2;
		return pixels_.data();
	}
	float GetMaxD() const { return fMaxD_; }

private:
	int32_t aRegion_[4] = {0, 0, -1, -1};
	float fMaxD_ = 0.0f;
	std::vector<CBlurPixel> pixels_;
};

CBlurGeometry gBlurGeometry;

}  // namespace

// A tap at offset -o lies at minus the offset of the tap at +o (truncation is
// symmetric), so one side's offsets serve both.
PIXEL_LOOP_CLONES int RadialBlur(CImage32* out, const CImage32* in, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t strength)
{
	const bool bColumns = x1 >= 0 && x2 < out->GetWidth();
	const bool bRows = y1 >= 0 && y2 < (int32_t)out->GetHeight();
	GOS_ASSERT(x1>=0 && x2<(int)out->GetWidth());
	GOS_ASSERT(y1>=0 && y2<(int)out->GetHeight());
	if (!bColumns || !bRows) return 0;
	const int32_t nInW = in->GetWidth(), nInH = (int32_t)in->GetHeight();
	const uint32_t* pIn = (const uint32_t*)in->GetBits();
	const auto fInside = [&](int32_t x, int32_t y) { return x >= 0 && x < nInW && y >= 0 && y < nInH; };
	const CBlurPixel* pGeometry = gBlurGeometry.For(x1, y1, x2, y2);
	const float fMaxD = gBlurGeometry.GetMaxD();
	for (int32_t y = y1; y <= y2; ++y) {
		uint32_t* pOut = Row32(out, y);
		for (int32_t x = x1; x <= x2; ++x) {
			const CBlurPixel& g = *pGeometry++;
			const float fStep = fMaxD > 0.0f ? (float)strength * g.fDist / fMaxD / 8.0f : 0.0f;
			int32_t aOx[RADIAL_SIDE_TAPS], aOy[RADIAL_SIDE_TAPS];
			for (int n = 0; n < RADIAL_SIDE_TAPS; ++n) {
				const float o = (float)(n + 1) * fStep;
				aOx[n] = TapOffset(g.fCos * o);
				aOy[n] = TapOffset(g.fSin * o);
			}
			// The farthest taps reach furthest.
			const int32_t nReachX = std::abs(aOx[RADIAL_SIDE_TAPS - 1]), nReachY = std::abs(aOy[RADIAL_SIDE_TAPS - 1]);
			const bool bAllInside = x - nReachX >= 0 && x + nReachX < nInW && y - nReachY >= 0 && y + nReachY < nInH;
			if (bAllInside && nReachX == 0 && nReachY == 0) {
				pOut[x] = pIn[y * nInW + x] & 0x00FFFFFF;
				continue;
			}
			if (bAllInside) {
				CPackedTapSum packed;
				packed.Add(pIn[y * nInW + x], RADIAL_MIDDLE_WEIGHT);
				for (int n = 0; n < RADIAL_SIDE_TAPS; ++n) {
					packed.Add(pIn[(y + aOy[n]) * nInW + x + aOx[n]], 1);
					packed.Add(pIn[(y - aOy[n]) * nInW + x - aOx[n]], 1);
				}
				pOut[x] = packed.Mean();
				continue;
			}
			CTapSum sum;
			if (fInside(x, y)) sum.Add(pIn[y * nInW + x], RADIAL_MIDDLE_WEIGHT);
			for (int n = 0; n < RADIAL_SIDE_TAPS; ++n)
				for (int32_t side : {1, -1}) {
					const int32_t tx = x + side * aOx[n], ty = y + side * aOy[n];
					if (fInside(tx, ty)) sum.Add(pIn[ty * nInW + tx], 1);
				}
			if (sum.w != 0) pOut[x] = sum.Mean(sum.w);
		}
	}
	return 1;
}
