// Region blits that sample the source away from the pixel they draw; every
// sample stays inside the clipped source rectangle.
#include <cmath>

#include "libimgp/blitframe.h"
#include "libimgp/image.h"
#include "libimgp/pixelrules.h"
#include "libimgp/warparea.h"

namespace {

constexpr float TWO_PI = 6.283185f;

int32_t WaveShift(int32_t n, float amplitude, float phase, float k)
{
	// Truncation goes toward zero on both sides: amplitude 2.5 shifts by -2 to 2, and an amplitude
	// below 1 shifts nothing.
	return TruncSat(std::sin(((float)n + phase) * k) * amplitude);
}

// Line n of the area (a row, or a column when bVertical) takes the source
// line shifted along itself by trunc(sin((n + phase) * k) * amplitude).
void WaveArea(CImage32* pDst, const CBltArea& a, const CImage32* pSrc, float amplitude, float frequency, float phase,
	bool bVertical)
{
	const int32_t nLines = bVertical ? a.w : a.h, nLen = bVertical ? a.h : a.w;
	// frequency is the number of full waves across the area: 64 lines at frequency 2 repeat every
	// 32 lines. With no lines the division has no effect, as the loop does not run.
	const float k = TWO_PI / (float)nLines * frequency;
	for (int32_t n = 0; n < nLines; ++n) {
		const int32_t nShift = WaveShift(n, amplitude, phase, k);
		for (int32_t t = 0; t < nLen; ++t) {
			// Pixels pushed off one end come back at the other: t = 62 shifted by 5 in a line of
			// 64 reads position 3. The 64-bit sum matters because TruncSat can return a shift at
			// the limit of 32 bits.
			const int32_t nFrom = WrapMod((int64_t)t + nShift, nLen);
			const int32_t j = bVertical ? n : t, i = bVertical ? t : n;
			// Only the coordinate along the line is replaced; the other stays, so rows slide
			// sideways and columns slide up or down.
			const int32_t sj = bVertical ? j : nFrom, si = bVertical ? nFrom : i;
			Row32(pDst, a.y + i)[a.x + j] = Row32(pSrc, a.rect.top + si)[a.rect.left + sj];
		}
	}
}

// Map pixel at (x, y), the position held inside the map.
int32_t MapAt(const CImage8* pMap, int64_t x, int64_t y)
{
	// Needs a map with at least one column and row, otherwise the upper bound falls below 0;
	// BltDisplace checks this before calling.
	const int32_t nX = ClampInt(x, 0, pMap->GetWidth() - 1);
	const int32_t nY = ClampInt(y, 0, (int32_t)pMap->GetHeight() - 1);
	return pMap->GetLine((uint32_t)nY)[nX];
}

int64_t ShiftBy(int32_t v, int32_t shift)
{
	// A positive shift multiplies in 64 bits, which also works for negative v. A negative shift
	// moves right and rounds down: -3 by -1 gives -2. The caller must keep shift within -31 to 31.
	return shift >= 0 ? (int64_t)v * ((int64_t)1 << shift) : v >> -shift;
}

}  // namespace

int CImage32::BltScatter(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t radius, uint32_t key)
{
	CBltArea a;
	if (!ClipBltArea(this, x, y, pSrc, left, top, right, bottom, &a)) return 0;
	// Only the low byte of radius counts, and the key goes along as a test on source pixels.
	ScatterArea<uint32_t>(this, a, pSrc, radius & 0xFF, [key](uint32_t s) { return s == key; });
	return 1;
}

// The unnamed last parameter is not read, here or in the other blits below that leave it unnamed:
// pixels of the key colour are drawn like the rest.
int CImage32::BltMosaic(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t blockW, uint32_t blockH, uint32_t)
{
	const int32_t nBlockW = (int32_t)(blockW & 0xFFFF), nBlockH = (int32_t)(blockH & 0xFFFF);
	// The block sizes are cut to 16 bits first, so 65536 also lands here. The source is then
	// copied plainly, and the 0 returned does not mean the destination was left alone.
	if (nBlockW == 0 || nBlockH == 0) {
		BltKey(x, y, pSrc, left, top, right, bottom, BLT_NO_KEY);
		return 0;
	}
	CBltArea a;
	if (!ClipBltArea(this, x, y, pSrc, left, top, right, bottom, &a)) return 0;
	MosaicArea<uint32_t>(this, a, pSrc, nBlockW, nBlockH);
	return 1;
}

int CImage32::BltScroll(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, int32_t dx, int32_t dy, uint32_t)
{
	CBltArea a;
	if (!ClipBltArea(this, x, y, pSrc, left, top, right, bottom, &a)) return 0;
	ScrollArea<uint32_t>(this, a, pSrc, dx, dy);
	return 1;
}

// Lines are counted within the clipped area, so a blit cut by an edge starts its wave at the first
// visible row and fits frequency waves into the visible height. BltWaveV does the same with
// columns.
int CImage32::BltWaveH(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, float amplitude, float frequency, float phase, uint32_t)
{
	CBltArea a;
	if (!ClipBltArea(this, x, y, pSrc, left, top, right, bottom, &a)) return 0;
	WaveArea(this, a, pSrc, amplitude, frequency, phase, false);
	return 1;
}

int CImage32::BltWaveV(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, float amplitude, float frequency, float phase, uint32_t)
{
	CBltArea a;
	if (!ClipBltArea(this, x, y, pSrc, left, top, right, bottom, &a)) return 0;
	WaveArea(this, a, pSrc, amplitude, frequency, phase, true);
	return 1;
}

int CImage32::BltMotionBlur(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, int32_t amount, uint32_t step, uint32_t)
{
	// The low byte is read as signed: 255 becomes -1, 200 becomes -56 and 256 becomes 0, which
	// takes the plain copy below.
	const int32_t nAmount = (int8_t)(amount & 0xFF);
	if (nAmount == 0) return BltKey(x, y, pSrc, left, top, right, bottom, BLT_NO_KEY);
	CBltArea a;
	if (!ClipBltArea(this, x, y, pSrc, left, top, right, bottom, &a)) return 0;
	MotionBlurArea<CPixel32>(this, a, pSrc, nAmount, step & 0xFF);
	return 1;
}

// 16.16 fixed-point stepping; the destination point shows source (u, v).
int CImage32::BltRotoZoom(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, int32_t u, int32_t v, float angle, float zoom, uint32_t)
{
	CBltArea a;
	if (!ClipBltArea(this, x, y, pSrc, left, top, right, bottom, &a)) return 0;
	// The differences tell how far clipping moved the start: x = -10 clipped to 0 passes -10. This
	// keeps (u, v) tied to the unclipped destination point.
	const CRotoSteps steps = MakeRotoSteps((double)x - a.x, (double)y - a.y, angle, zoom);
	RotoZoomArea<uint32_t>(this, a, steps, u, v, [&](int64_t sx, int64_t sy) {
		// Samples repeat the clipped rectangle as a tile. The position is wrapped relative to its
		// corner: with left 8 and width 16, column 26 reads 8 + (18 mod 16) = 10.
		return Row32(pSrc, a.rect.top + WrapMod(sy - a.rect.top, a.h))[a.rect.left + WrapMod(sx - a.rect.left, a.w)];
	});
	return 1;
}

// The last row and column of the rectangle are not drawn; map reads past the
// map repeat its edge.
int CImage32::BltDisplace(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, const CImage8* pMap, int32_t mapX, int32_t mapY, int32_t shift, uint32_t)
{
	// Checked before any map read, since MapAt cannot hold a position inside an empty map.
	if (pMap == nullptr || pMap->GetWidth() <= 0 || pMap->GetHeight() == 0) return 0;
	CBltArea a;
	if (!ClipBltArea(this, x, y, pSrc, left, top, right, bottom, &a)) return 0;
	// Shifting a 32-bit value by 32 or more is undefined, so larger requests are held at 31 either
	// way.
	const int32_t nShift = ClampInt(shift, -31, 31);
	for (int32_t i = 0; i + 1 < a.h; ++i) {
		uint32_t* pD = Row32(this, a.y + i);
		for (int32_t j = 0; j + 1 < a.w; ++j) {
			// The map position follows the clipped area, so (mapX, mapY) belongs to the first
			// visible pixel. The 64-bit sums keep a large mapX from overflowing.
			const int64_t mx = (int64_t)mapX + j, my = (int64_t)mapY + i;
			const int32_t m = MapAt(pMap, mx, my);
			// The shift follows the map's slope: a value of 100 with 96 to its right and nShift 1
			// gives dx = 8. A flat map gives 0 both ways, a straight copy.
			const int64_t dx = ShiftBy(m - MapAt(pMap, mx + 1, my), nShift);
			const int64_t dy = ShiftBy(m - MapAt(pMap, mx, my + 1), nShift);
			// A sample past the rectangle's edge repeats the edge pixel. The range cannot be
			// empty, because the loops run only when the area is at least 2 by 2.
			const int32_t sx = ClampInt(a.rect.left + j + dx, a.rect.left, a.rect.right - 1);
			const int32_t sy = ClampInt(a.rect.top + i + dy, a.rect.top, a.rect.bottom - 1);
			pD[a.x + j] = Row32(pSrc, sy)[sx];
		}
	}
	return 1;
}
