// Tone-changing region blits: keyed source pixels are copied unchanged.
#include <algorithm>

#include "libimgp/blitframe.h"
#include "libimgp/colourrows.h"
#include "libimgp/image.h"
#include "libimgp/pixelrules.h"
#include "system/random.h"

namespace {

uint32_t WeightedGrey(uint32_t s)
{
	// The weights add up to 256, so the shift by 8 keeps white at 255 and the result always fits a
	// byte. Pure green gives 146 * 255 >> 8 = 145.
	return (73 * ChannelR(s) + 146 * ChannelG(s) + 37 * ChannelB(s)) >> 8;
}

// Keyed pixels copied, the others replaced by fTone (source pixel); a lambda,
// not a function pointer, so that it is inlined.
template <class F>
int BltTone(CImage32* pDst, int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t key, F fTone)
{
	return BltEachPixel(pDst, x, y, pSrc, left, top, right, bottom, [key, &fTone](uint32_t& d, uint32_t s) {
		// A keyed pixel is still written, so it overwrites the destination with the key colour.
		// fTone is not run for it, which matters when the tone draws random numbers.
		d = s == key ? s : fTone(s);
	});
}

}  // namespace

int CImage32::BltSepia(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t key)
{
	CBltArea a;
	if (!ClipBltArea(this, x, y, pSrc, left, top, right, bottom, &a)) return 0;
	// Looked up once for the blit and passed to every row; SepiaPixels takes a whole row, which is
	// why this blit does not go through BltTone.
	const SimdLevel nLevel = BestSimdLevel();
	for (int32_t i = 0; i < a.h; ++i)
		SepiaPixels(nLevel, Row32(this, a.y + i) + a.x, Row32(pSrc, a.rect.top + i) + a.rect.left, (uint32_t)a.w, key);
	return 1;
}

int CImage32::BltNegate(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t key)
{
	// With the top byte masked off, no channel can borrow from the next: 0x00102030 becomes
	// 0x00EFDFCF.
	return BltTone(this, x, y, pSrc, left, top, right, bottom, key,
		[](uint32_t s) { return 0x00FFFFFFu - (s & 0x00FFFFFFu); });
}

int CImage32::BltGrey(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t key)
{
	return BltTone(this, x, y, pSrc, left, top, right, bottom, key, [](uint32_t s) { return GreyOf<CPixel32>(s); });
}

int CImage32::BltGreyWeighted(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t key)
{
	// Multiplying by 0x010101 copies the grey into all three channels: 0x91 becomes 0x919191, with
	// no carry as the grey is at most 255.
	return BltTone(this, x, y, pSrc, left, top, right, bottom, key,
		[](uint32_t s) { return WeightedGrey(s) * 0x010101u; });
}

int CImage32::BltThreshold(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t threshold, uint32_t key)
{
	// The test is strictly greater, so a grey equal to the level turns to 0, and a level of 255
	// turns every unkeyed pixel to 0. Pixels above it get all 32 bits set, top byte included.
	const uint32_t nLevel = threshold & 0xFF;
	return BltTone(this, x, y, pSrc, left, top, right, bottom, key,
		[nLevel](uint32_t s) { return WeightedGrey(s) > nLevel ? 0xFFFFFFFFu : 0u; });
}

int CImage32::BltNoise(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t n, uint32_t key)
{
	// The 1 added makes n itself reachable and keeps the divisor from being 0: n = 15 gives
	// remainders up to 15. Each unkeyed pixel takes one SysRand call, so the number of calls
	// depends on the clip and the key.
	const int nRange = (int)(n & 0xFF) + 1;
	return BltTone(this, x, y, pSrc, left, top, right, bottom, key,
		[nRange](uint32_t s) { return AddToChannels<CPixel32>(s, SysRand() % nRange); });
}

void CImage32::FillNoiseRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t n)
{
	const int nRange = (int)(n & 0xFF) + 1;
	// Clipped by hand, as there is no source image. A rectangle that is reversed or wholly outside
	// leaves an empty range, and pixels outside the image use up no random numbers.
	const int32_t x0 = std::max(left, 0), x1 = std::min(right, nWidth_);
	const int32_t y0 = std::max(top, 0), y1 = std::min(bottom, (int32_t)nHeight_);
	for (int32_t i = y0; i < y1; ++i) {
		uint32_t* pD = Row32(this, i);
		// One draw sets all three channels, so the noise is grey: 7 gives 0x070707. It replaces
		// the old pixel and takes its numbers from GetRandom, not from the SysRand used by
		// BltNoise.
		for (int32_t j = x0; j < x1; ++j) pD[j] = (uint32_t)(GetRandom() % nRange) * 0x010101u;
	}
}
