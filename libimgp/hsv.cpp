/*
 * Converts between 8-bit RGB levels and the library's integer hue, saturation and value. Both
 * directions calculate in floats at half the integer scale, where the hue circle is six sectors of
 * 256, and round only when storing the result.
 */
#include "libimgp/hsv.h"

#include <algorithm>
#include <cmath>

#include "libimgp/blitframe.h"

namespace {

// Rounded half away from zero, held inside 0 .. 255.
int ToChannel(float v)
{
	return std::clamp((int)std::lround(v), 0, 255);
}

}  // namespace

int HsvToRgb(int nHue, int nSat, int nValue, int* pRed, int* pGreen, int* pBlue)
{
	// The wrap keeps hh below 1536, so the sector is 0 to 5.
	const float hh = (float)WrapMod(nHue, 3072) / 2.0f;
	const float ss = (float)nSat / 2.0f, vv = (float)nValue / 2.0f;
	// The fully saturated colour of the hue's sector.
	float c[3];
	switch ((int)(hh / 256.0f)) {
	case 0: c[0] = 255.0f, c[1] = hh, c[2] = 0.0f; break;
	case 1: c[0] = 512.0f - hh, c[1] = 255.0f, c[2] = 0.0f; break;
	case 2: c[0] = 0.0f, c[1] = 255.0f, c[2] = hh - 512.0f; break;
	case 3: c[0] = 0.0f, c[1] = 1024.0f - hh, c[2] = 255.0f; break;
	case 4: c[0] = hh - 1024.0f, c[1] = 0.0f, c[2] = 255.0f; break;
	default: c[0] = 255.0f, c[1] = 0.0f, c[2] = 1536.0f - hh; break;
	}
	int* aOut[3] = {pRed, pGreen, pBlue};
	// Saturation blends towards white, then value scales towards black: a channel of 0 with ss =
	// 127.5 and vv = 255 gives 127.5, stored as 128.
	for (int i = 0; i < 3; ++i) *aOut[i] = ToChannel(((255.0f - c[i]) * (255.0f - ss) / 255.0f + c[i]) * vv / 255.0f);
	return 0;
}

int RgbToHsv(int nRed, int nGreen, int nBlue, int* pHue, int* pSat, int* pValue)
{
	const int nMax = std::max({nRed, nGreen, nBlue}), nMin = std::min({nRed, nGreen, nBlue});
	float fHue = 0.0f, fSat = 0.0f;
	// Greys keep hue and saturation 0, which also avoids dividing by a zero d.
	if (nMax != nMin) {
		const float d = (float)(nMax - nMin);
		fSat = d * 255.0f / (float)nMax;
		if (nMax == nRed) fHue = (float)(nGreen - nBlue) * 255.0f / d;
		else if (nMax == nGreen) fHue = (float)(nBlue - nRed) * 255.0f / d + 512.0f;
		else fHue = (float)(nRed - nGreen) * 255.0f / d + 1024.0f;
		// Magenta (255, 0, 255) starts at -255 and becomes 1281.
		if (fHue < 0.0f) fHue += 1536.0f;
	}
	*pHue = (int)std::lround(2.0f * fHue);
	*pSat = (int)std::lround(2.0f * fSat);
	*pValue = (int)std::lround(2.0f * (float)nMax);
	return 0;
}
