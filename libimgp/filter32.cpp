// Whole-image filters of the 32-bit image.
#include <algorithm>

#include "libimgp/colourrows.h"
#include "libimgp/filterwhole.h"
#include "libimgp/image.h"
#include "libimgp/imgpalette.h"
#include "libimgp/pixelrules.h"
#include "libimgp/scrolltemp.h"
#include "libimgp/warparea.h"

namespace {

// The wave phases: one count per wave, raised at the start of every call.
uint32_t gnWaveHCount = 0;
// Shared by all 32-bit images, and readable through GetWaveVCount.
uint32_t gnWaveVCount = 0;

// d = fPixel (d, 8-bit source pixel) for every pixel.
template <class F>
int MixWith8(CImage32* pDst, const CImage8* pSrc, F fPixel)
{
	if (!SameSize(pDst, pSrc)) return 0;
	uint32_t* pD = PixelsOf<uint32_t>(pDst);
	const uint8_t* pS = pSrc->GetBits();
	// One index walks both buffers, so the rows of both must follow each other without padding for
	// pixel i to be the same place in each.
	for (uint32_t i = 0; i < pDst->GetPixelNum(); ++i) pD[i] = fPixel(pD[i], pS[i]);
	return 1;
}

}  // namespace

int CImage32::Copy(const CImage32* pSrc)
{
	return CopyWhole(this, pSrc);
}

PIXEL_LOOP_CLONES int CImage32::Fill(uint32_t color)
{
	FillPixels<uint32_t>(this, [color]() { return color; });
	return 1;
}

PIXEL_LOOP_CLONES int CImage32::Negate(const CImage32* pSrc)
{
	return NegateImage<CPixel32>(this, pSrc);
}

int CImage32::Grey(const CImage32* pSrc)
{
	if (!SameSize(this, pSrc)) return 0;
	GreyPixels(BestSimdLevel(), PixelsOf<uint32_t>(this), PixelsOf<uint32_t>(pSrc), GetPixelNum());
	return 1;
}

int CImage32::Mosaic(const CImage32* pSrc, uint16_t blockW, uint16_t blockH)
{
	// A block without width or height cannot be sampled: the picture is copied unchanged, yet the
	// result is 0.
	if (blockW == 0 || blockH == 0) {
		Copy(pSrc);
		return 0;
	}
	return MosaicImage<uint32_t>(this, pSrc, blockW, blockH);
}

PIXEL_LOOP_CLONES int CImage32::Scatter(const CImage32* pSrc, int32_t radius)
{
	return ScatterImage<uint32_t>(this, pSrc, radius);
}

PIXEL_LOOP_CLONES int CImage32::MotionBlur(const CImage32* pSrc, int8_t amount, uint8_t step)
{
	return MotionBlurImage<CPixel32>(this, pSrc, amount, step);
}

int CImage32::Brightness(const CImage32* pSrc, int16_t amount)
{
	if (!SameSize(this, pSrc)) return 0;
	BrightenPixels(BestSimdLevel(), PixelsOf<uint32_t>(this), PixelsOf<uint32_t>(pSrc), GetPixelNum(), amount);
	return 1;
}

// A pixel's noise is the next random value modulo n + 1: the table's values
// are taken modulo once, then read in turn as GetRandom would read them, a
// run of pixels to each stretch of the table up to its end.
PIXEL_LOOP_CLONES int CImage32::AddNoise(const CImage32* pSrc, uint8_t n)
{
	if (!SameSize(this, pSrc)) return 0;
	const RandomRun run = PeekRandom();
	uint32_t amounts[RANDOM_TABLE_SZ];
	// n + 1 is worked out as an int, so n = 255 gives 256 and the divisor is never 0.
	for (int i = 0; i < RANDOM_TABLE_SZ; ++i) amounts[i] = run.pTable[i] % (n + 1);
	uint32_t* pD = PixelsOf<uint32_t>(this);
	const uint32_t* pS = PixelsOf<uint32_t>(pSrc);
	const uint32_t nPixels = GetSize() / sizeof(uint32_t);
	uint32_t nNext = (uint32_t)run.nNext;
	for (uint32_t i = 0; i < nPixels;) {
		// Stops at the end of the pixels or of the table, whichever is nearer: with 10 values left
		// and 25 pixels to go, this run is 10 long and the next starts at entry 0. The inner loop
		// therefore needs no wrap test.
		const uint32_t nRun = std::min(nPixels - i, RANDOM_TABLE_SZ - nNext);
		uint32_t* pRunD = pD + i;
		const uint32_t *pRunS = pS + i, *pAmount = amounts + nNext;
		for (uint32_t j = 0; j < nRun; ++j) pRunD[j] = AddUpToWhite(pRunS[j], pAmount[j]);
		i += nRun;
		nNext = nNext + nRun == RANDOM_TABLE_SZ ? 0 : nNext + nRun;
	}
	// The values were only peeked at, so the generator is moved on by one for each pixel; without
	// this the next reader would get the same values again.
	SkipRandom(nPixels);
	return 1;
}

int CImage32::Scroll(const CImage32* pSrc, int32_t dx, int32_t dy)
{
	if (!SameSize(this, pSrc)) return 0;
	return ScrollImage<uint32_t>(this, pSrc, dx, dy, ScrollTemporary32(pSrc->GetWidth(), pSrc->GetHeight()));
}

PIXEL_LOOP_CLONES int CImage32::WaveH(const CImage32* pSrc, int32_t amplitude, int32_t cycles)
{
	return WaveImage<uint32_t>(this, pSrc, amplitude, cycles, ++gnWaveHCount, false);
}

PIXEL_LOOP_CLONES int CImage32::WaveV(const CImage32* pSrc, int32_t amplitude, int32_t cycles)
{
	return WaveImage<uint32_t>(this, pSrc, amplitude, cycles, ++gnWaveVCount, true);
}

uint32_t CImage32::GetWaveHCount()
{
	// The phase the latest WaveH call used, 0 before the first.
	return gnWaveHCount;
}

uint32_t CImage32::GetWaveVCount()
{
	return gnWaveVCount;
}

int CImage32::RotoZoom(int32_t cx, int32_t cy, const CImage32* pSrc, int32_t u, int32_t v, float angle, float zoom,
	int bMask)
{
	return RotoZoomImage<uint32_t>(this, cx, cy, pSrc, u, v, angle, zoom, bMask);
}

void CImage32::ClearAlpha()
{
	// The image is its own source; only the top byte of each pixel changes.
	MixPixels<uint32_t>(this, this, [](uint32_t, uint32_t s) { return s & 0x00FFFFFF; });
}

int CImage32::FromImage8(const CImage8* pSrc, const CImgPalette* pPalette)
{
	uint32_t aColor[256];
	for (int i = 0; i < 256; ++i) {
		// Without a palette, index i stands for the grey (i, i, i). The 256 colours are packed
		// once, so that each pixel costs one lookup.
		uint8_t bgr[4] = {(uint8_t)i, (uint8_t)i, (uint8_t)i, 0};
		if (pPalette != nullptr) pPalette->GetEntry(i, bgr);
		aColor[i] = PackRGB(bgr[2], bgr[1], bgr[0]);
	}
	return MixWith8(this, pSrc, [&aColor](uint32_t, uint8_t s) { return aColor[s]; });
}

int CImage32::SetAlpha8(const CImage8* pSrc)
{
	// Replaces the top byte and keeps the colour: 0x00123456 with 0x80 becomes 0x80123456.
	return MixWith8(this, pSrc, [](uint32_t d, uint8_t s) { return (d & 0x00FFFFFF) | (uint32_t)s << 24; });
}

void CImage32::FillNoise(uint8_t n)
{
	FillGreyNoise<CPixel32>(this, n);
}

int CImage32::Half(const CImage32* pSrc)
{
	return MixPixels<uint32_t>(this, pSrc, HalfRGB);
}

int CImage32::BlendConst(const CImage32* pSrc, uint8_t a)
{
	// One weight for all three channels makes this a case of BlendRGB.
	return BlendRGB(pSrc, a, a, a);
}

int CImage32::BlendRGB(const CImage32* pSrc, uint8_t aR, uint8_t aG, uint8_t aB)
{
	return MixPixels<uint32_t>(this, pSrc, [=](uint32_t d, uint32_t s) { return AlphaRGB(d, s, aR, aG, aB); });
}

int CImage32::BlendSrcAlpha(const CImage32* pSrc)
{
	return MixPixels<uint32_t>(this, pSrc, [](uint32_t d, uint32_t s) {
		// The weight is the source pixel's own top byte, so it can differ from pixel to pixel,
		// where BlendRGB uses fixed ones.
		const uint32_t a = s >> 24;
		return AlphaRGB(d, s, a, a, a);
	});
}

int CImage32::AddImage(const CImage32* pSrc)
{
	return MixPixels<uint32_t>(this, pSrc, AddRGB);
}

int CImage32::SubImage(const CImage32* pSrc)
{
	return MixPixels<uint32_t>(this, pSrc, SubRGB);
}

int CImage32::Scanlines(const CImage32* pSrc)
{
	if (!SameSize(this, pSrc)) return 0;
	for (uint32_t y = 0; y < nHeight_; ++y) {
		uint32_t* pD = RowOf<uint32_t>(this, (int32_t)y);
		const uint32_t* pS = RowOf<uint32_t>(pSrc, (int32_t)y);
		// Rows 0, 3, 6 and so on are copied whole, the others halved. The shift drops each
		// channel's low bit into the channel below, and the mask removes it along with the top
		// byte: 0x00FF8041 becomes 0x007FC020, then 0x007F4020.
		for (int32_t x = 0; x < nWidth_; ++x) pD[x] = y % 3 == 0 ? pS[x] : (pS[x] >> 1) & 0x7F7F7F;
	}
	return 1;
}

int CImage32::Flip(const CImage32* pSrc, int bMirrorX, int bMirrorY)
{
	if (!SameSize(this, pSrc)) return 0;
	const int32_t nW = nWidth_, nH = (int32_t)nHeight_;
	ResampleArea<uint32_t>(this, WholeArea(this), [&](int32_t x, int32_t y) {
		// Reads from the far end when mirrored: x = 0 of 640 takes column 639. The source must be
		// another image, since a mirrored flip in place would read pixels already overwritten.
		return RowOf<uint32_t>(pSrc, bMirrorY ? nH - 1 - y : y)[bMirrorX ? nW - 1 - x : x];
	});
	return 1;
}

int CImage32::Displace(const CImage32* pSrc, const CImage8* pMap, int32_t shift)
{
	// The map must match in size too, as the whole area is read from its corner (0, 0) just like
	// the source.
	if (!SameSize(this, pSrc) || !SameSize(this, pMap)) return 0;
	return BltDisplace(0, 0, pSrc, 0, 0, nWidth_, (int32_t)nHeight_, pMap, 0, 0, shift, BLT_NO_KEY);
}
