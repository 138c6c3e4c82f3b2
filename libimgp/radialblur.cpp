#include "libimgp/radialblur.h"

#include <cmath>

#include "libimgp/blitframe.h"
#include "libimgp/image.h"
#include "system/gosassert.h"

namespace {

constexpr int RADIAL_TAPS = 17;  // the middle one weighs 3
constexpr float HALF_PI = 1.57079632679f;

}  // namespace

int RadialBlur(CImage32* out, const CImage32* in, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t strength)
{
	const bool bColumns = x1 >= 0 && x2 < out->GetWidth();
	const bool bRows = y1 >= 0 && y2 < (int32_t)out->GetHeight();
	GOS_ASSERT(x1>=0 && x2<(int)out->GetWidth());
	GOS_ASSERT(y1>=0 && y2<(int)out->GetHeight());
	if (!bColumns || !bRows) return 0;
	const int32_t nInW = in->GetWidth(), nInH = (int32_t)in->GetHeight();
	const float cx = (float)x1 + (float)(x2 - x1) / 2.0f, cy = (float)y1 + (float)(y2 - y1) / 2.0f;
	const float fMaxD = std::sqrt(((float)x2 - cx) * ((float)x2 - cx) + ((float)y2 - cy) * ((float)y2 - cy));
	for (int32_t y = y1; y <= y2; ++y) {
		uint32_t* pOut = Row32(out, y);
		for (int32_t x = x1; x <= x2; ++x) {
			const float dx = (float)x - cx, dy = (float)y - cy;
			const float a = dx == 0.0f ? HALF_PI : std::atan(dy / dx);
			const float fCos = std::cos(a), fSin = std::sin(a);
			const float fStep =
				fMaxD > 0.0f ? (float)strength * std::sqrt(dx * dx + dy * dy) / fMaxD / 8.0f : 0.0f;
			uint32_t nR = 0, nG = 0, nB = 0, nWeights = 0;
			for (int j = 0; j < RADIAL_TAPS; ++j) {
				const float o = (float)(j - RADIAL_TAPS / 2) * fStep;
				const int64_t tx = (int64_t)x + TruncSat(fCos * o), ty = (int64_t)y + TruncSat(fSin * o);
				if (tx < 0 || tx >= nInW || ty < 0 || ty >= nInH) continue;
				const uint32_t s = Row32(in, (int32_t)ty)[tx];
				const uint32_t w = j == RADIAL_TAPS / 2 ? 3 : 1;
				nR += ChannelR(s) * w;
				nG += ChannelG(s) * w;
				nB += ChannelB(s) * w;
				nWeights += w;
			}
			if (nWeights != 0) pOut[x] = PackRGB(nR / nWeights, nG / nWeights, nB / nWeights);
		}
	}
	return 1;
}
