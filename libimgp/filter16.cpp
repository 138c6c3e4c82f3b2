// Whole-image filters of the 16-bit image, over its 5-bit channels.
#include "libimgp/filterwhole.h"
#include "libimgp/image.h"
#include "libimgp/pixelrules.h"
#include "libimgp/scrolltemp.h"

namespace {

// The wave phases of the 16-bit image, apart from the 32-bit ones.
uint32_t gnWaveHCount16 = 0;
// Separate from the horizontal count, so that calls of one wave do not move the other on.
uint32_t gnWaveVCount16 = 0;

}  // namespace

int CImage16::Copy(const CImage16* pSrc)
{
	return CopyWhole(this, pSrc);
}

int CImage16::Fill(uint16_t color)
{
	FillPixels<uint16_t>(this, [color]() { return color; });
	return 1;
}

int CImage16::Noise(uint8_t n)
{
	FillGreyNoise<CPixel16>(this, n);
	return 1;
}

int CImage16::Negate(const CImage16* pSrc)
{
	return NegateImage<CPixel16>(this, pSrc);
}

int CImage16::Grey(const CImage16* pSrc)
{
	return GreyImage<CPixel16>(this, pSrc);
}

int CImage16::Brightness(const CImage16* pSrc, int16_t amount)
{
	return BrightnessImage<CPixel16>(this, pSrc, amount);
}

int CImage16::Mosaic(const CImage16* pSrc, uint16_t blockW, uint16_t blockH)
{
	return MosaicImage<uint16_t>(this, pSrc, blockW, blockH);
}

int CImage16::MotionBlur(const CImage16* pSrc, int8_t amount, uint8_t step)
{
	return MotionBlurImage<CPixel16>(this, pSrc, amount, step);
}

int CImage16::Scatter(const CImage16* pSrc, int32_t radius)
{
	return ScatterImage<uint16_t>(this, pSrc, radius);
}

int CImage16::Scroll(const CImage16* pSrc, int32_t dx, int32_t dy)
{
	// Tested before the temporary is asked for, because its size is taken from the source.
	if (!SameSize(this, pSrc)) return 0;
	return ScrollImage<uint16_t>(this, pSrc, dx, dy, ScrollTemporary16(pSrc->GetWidth(), pSrc->GetHeight()));
}

int CImage16::WaveH(const CImage16* pSrc, int32_t amplitude, int32_t cycles)
{
	// Raised before use, so the first call runs at phase 1. All 16-bit images share the count:
	// waving two images in turn moves each on by two from one of its calls to the next. The count
	// rises even if the call returns 0.
	return WaveImage<uint16_t>(this, pSrc, amplitude, cycles, ++gnWaveHCount16, false);
}

int CImage16::WaveV(const CImage16* pSrc, int32_t amplitude, int32_t cycles)
{
	// The last argument is what tells the two waves apart: true here, false in WaveH.
	return WaveImage<uint16_t>(this, pSrc, amplitude, cycles, ++gnWaveVCount16, true);
}

int CImage16::RotoZoom(int32_t cx, int32_t cy, const CImage16* pSrc, int32_t u, int32_t v, float angle, float zoom,
	int bMask)
{
	// Works on whole uint16_t pixels, as the scroll and the waves do, where grey, negate and
	// brightness are given CPixel16.
	return RotoZoomImage<uint16_t>(this, cx, cy, pSrc, u, v, angle, zoom, bMask);
}
