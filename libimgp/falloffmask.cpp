/*
 * Draws round 8-bit masks that are strongest at the middle and fade to 0 at the rim, each by a
 * formula run for every pixel through FillMask.
 */
#include "libimgp/falloffmask.h"

#include <cmath>

#include "libimgp/blitframe.h"
#include "libimgp/image.h"
#include "libimgp/warparea.h"
#include "system/gosassert.h"

namespace {

// Every pixel becomes fValue (x, y), stored as its low byte.
template <class F>
void FillMask(CImage8* pImage, F fValue)
{
	ResampleArea<uint8_t>(pImage, WholeArea(pImage),
		[&](int32_t x, int32_t y) { return (uint8_t)(TruncSat(fValue((float)x, (float)y)) & 0xFF); });
}

}  // namespace

void MakeSpotMask(CImage8* pImage, uint16_t nRadius, uint8_t nStrength)
{
	if (!pImage->Create(2 * nRadius, 2u * nRadius)) return;
	const float r = (float)nRadius, c = r - 1.0f;
	FillMask(pImage, [&](float x, float y) {
		const float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c));
		if (d > r) return 0.0f;
		// Squared twice for the fourth power: radius 10, distance 5 and strength 200 give 200 *
		// 0.0625 = 12.5, stored as 12.
		const float q = 1.0f - d / r, q2 = q * q;
		return (float)nStrength * (q2 * q2);
	});
}

int MakeRoundMask(CImage8* pImage, float strength)
{
	const int32_t nW = pImage->GetWidth(), nH = (int32_t)pImage->GetHeight();
	if (nW != nH) {
		GOS_ASSERT(false);
		return 0;
	}
	const float hw = (float)(nW / 2), hh = (float)(nH / 2);
	FillMask(pImage, [&](float x, float y) {
		const float q = std::sqrt((x - hw) * (x - hw) + (y - hh) * (y - hh)) / hw;
		// Written as a negation so that NaN gives 0 too: an image one pixel wide has hw = 0 and q
		// = 0 / 0.
		if (!(q <= 1.0f)) return 0.0f;
		const float e = 1.0f - q * q;
		return e * e * strength;
	});
	return 1;
}
