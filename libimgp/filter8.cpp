// Whole-image filters of the 8-bit image.
#include "libimgp/filterwhole.h"
#include "libimgp/image.h"

// Applies three whole-image operations to 8-bit pixels, two of them by passing a per-pixel rule to
// shared loops. An image pair of different sizes is refused with 0 before anything is written.
int CImage8::Copy(const CImage8* pSrc)
{
	return CopyWhole(this, pSrc);
}

int CImage8::Smooth(const CImage8* pSrc)
{
	// In place, later pixels would read neighbours that were already smoothed.
	if (pSrc == this || !SameSize(this, pSrc)) return 0;
	const int32_t nW = nWidth_, nH = (int32_t)nHeight_;
	ResampleArea<uint8_t>(this, WholeArea(this), [&](int32_t x, int32_t y) {
		const uint8_t* pRow = RowOf<uint8_t>(pSrc, y);
		const uint32_t c = pRow[x];
		const uint32_t nUp = y > 0 ? RowOf<uint8_t>(pSrc, y - 1)[x] : c;
		const uint32_t nDown = y + 1 < nH ? RowOf<uint8_t>(pSrc, y + 1)[x] : c;
		const uint32_t nLeft = x > 0 ? pRow[x - 1] : c;
		const uint32_t nRight = x + 1 < nW ? pRow[x + 1] : c;
		return (uint8_t)((nUp + nLeft + nRight + nDown) >> 2);
	});
	return 1;
}

int CImage8::Brightness(const CImage8* pSrc, int16_t amount)
{
	return MixPixels<uint8_t>(this, pSrc,
		[amount](uint8_t, uint8_t s) { return (uint8_t)ClampInt(s + amount, 0, 255); });
}
