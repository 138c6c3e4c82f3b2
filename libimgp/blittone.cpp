// Tone-changing region blits: keyed source pixels are copied unchanged.
#include <algorithm>
#include <bit>

#include "libimgp/blitframe.h"
#include "libimgp/image.h"
#include "libimgp/pixelrules.h"
#include "system/random.h"

namespace {

constexpr float SEPIA_K = 1.0f / 255.0f;
static_assert(std::bit_cast<uint32_t>(SEPIA_K) == 0x3B808081u);
constexpr float SEPIA_CB = -0.2f;
constexpr float SEPIA_CR = 0.1f;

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
	const float fRed = fY + 1.402f * SEPIA_CR;
	const float fGreen = fY - 0.344414f * SEPIA_CB - 0.71414f * SEPIA_CR;
	const float fBlue = fY + 1.772f * SEPIA_CB;
	return PackRGB(SepiaChannel(fRed), SepiaChannel(fGreen), SepiaChannel(fBlue));
}

uint32_t WeightedGrey(uint32_t s)
{
	return (73 * ChannelR(s) + 146 * ChannelG(s) + 37 * ChannelB(s)) >> 8;
}

// Keyed pixels copied, the others replaced by fTone (source pixel); a lambda,
// not a function pointer, so that it is inlined.
template <class F>
int BltTone(CImage32* pDst, int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t key, F fTone)
{
	return BltEachPixel(pDst, x, y, pSrc, left, top, right, bottom, [key, &fTone](uint32_t& d, uint32_t s) {
		d = s == key ? s : fTone(s);
	});
}

}  // namespace

PIXEL_LOOP_CLONES int CImage32::BltSepia(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t key)
{
	// The tone of a keyed pixel is worked out and dropped, so that the loop
	// has no branch and vectorises.
	return BltEachPixel(this, x, y, pSrc, left, top, right, bottom, [key](uint32_t& d, uint32_t s) {
		d = SelectWord(s == key, s, SepiaRGB(s));
	});
}

int CImage32::BltNegate(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t key)
{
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
	return BltTone(this, x, y, pSrc, left, top, right, bottom, key,
		[](uint32_t s) { return WeightedGrey(s) * 0x010101u; });
}

int CImage32::BltThreshold(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t threshold, uint32_t key)
{
	const uint32_t nLevel = threshold & 0xFF;
	return BltTone(this, x, y, pSrc, left, top, right, bottom, key,
		[nLevel](uint32_t s) { return WeightedGrey(s) > nLevel ? 0xFFFFFFFFu : 0u; });
}

int CImage32::BltNoise(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t n, uint32_t key)
{
	const int nRange = (int)(n & 0xFF) + 1;
	return BltTone(this, x, y, pSrc, left, top, right, bottom, key,
		[nRange](uint32_t s) { return AddToChannels<CPixel32>(s, SysRand() % nRange); });
}

void CImage32::FillNoiseRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t n)
{
	const int nRange = (int)(n & 0xFF) + 1;
	const int32_t x0 = std::max(left, 0), x1 = std::min(right, nWidth_);
	const int32_t y0 = std::max(top, 0), y1 = std::min(bottom, (int32_t)nHeight_);
	for (int32_t i = y0; i < y1; ++i) {
		uint32_t* pD = Row32(this, i);
		for (int32_t j = x0; j < x1; ++j) pD[j] = (uint32_t)(GetRandom() % nRange) * 0x010101u;
	}
}
