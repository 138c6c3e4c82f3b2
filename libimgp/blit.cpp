// Keyed region blits: keyed source pixels leave the destination as it is.
#include <algorithm>

#include "libimgp/blitframe.h"
#include "libimgp/image.h"
#include "libimgp/keyrows.h"
#include "libimgp/pixelrules.h"

namespace {

// The weights w / 255 and 1 - w / 255 of a byte weight, in single precision.
struct CMixWeight {
	// a goes with the second colour of a mix and b with the first: weight 255 gives a = 1 and b =
	// 0, the second colour alone.
	float a;
	float b;
};

// w must already lie in 0 to 255, or b turns negative; callers pass color >> 24 or mask with 0xFF.
CMixWeight MakeMixWeight(uint32_t w)
{
	const float a = (float)w / 255.0f;
	return {a, 1.0f - a};
}

// trunc(c0 * (1 - a) + c1 * a), formed in double precision, clamped to a byte.
uint32_t MixChannel(uint32_t c0, uint32_t c1, CMixWeight w)
{
	// With c0 = 100, c1 = 200 and weight 51, a is about 0.2 and the result is 80 + 40 = 120. The
	// fraction is dropped, not rounded.
	const double v = (double)c0 * w.b + (double)c1 * w.a;
	return (uint32_t)ClampInt((int64_t)v, 0, 255);
}

// Each channel is mixed apart and the top byte of the result is 0, whatever the inputs held there.
uint32_t MixRGB(uint32_t c0, uint32_t c1, CMixWeight w)
{
	return PackRGB(MixChannel(ChannelR(c0), ChannelR(c1), w), MixChannel(ChannelG(c0), ChannelG(c1), w),
		MixChannel(ChannelB(c0), ChannelB(c1), w));
}

uint32_t TintRGB(uint32_t s, uint32_t color)
{
	// The tint's own top byte is its strength: 0 keeps the channels of s, 255 replaces them with
	// those of color.
	return MixRGB(s, color, MakeMixWeight(color >> 24));
}

// Offsets [*pBegin, *pEnd) into a span of nLen source pixels from nStart, drawn
// from nPos on (reversed when bMirror), that land inside both images.
void ClipSpan(int32_t nPos, int32_t nStart, int32_t nLen, bool bMirror, int32_t nDstSize, int32_t nSrcSize,
	int32_t* pBegin, int32_t* pEnd)
{
	// Offset n reads source position nStart + n, or nStart + nLen - 1 - n when mirrored; these
	// bounds keep that position in [0, nSrcSize). Mirrored, with nStart 2, nLen 5 and nSrcSize 6,
	// offset 0 would read position 6, so nFirst is 1.
	const int64_t nFirst = bMirror ? (int64_t)nStart + nLen - nSrcSize : -(int64_t)nStart;
	const int64_t nLast = bMirror ? (int64_t)nStart + nLen : (int64_t)nSrcSize - nStart;
	// A negative nPos skips the offsets before the destination's edge: -3 starts at offset 3. The
	// 64-bit terms keep the negation and the sums from overflowing.
	const int64_t nBegin = std::max({(int64_t)0, -(int64_t)nPos, nFirst});
	const int64_t nEnd = std::min({(int64_t)nLen, (int64_t)nDstSize - nPos, nLast});
	*pBegin = (int32_t)nBegin;
	*pEnd = (int32_t)std::max(nBegin, nEnd);
}

}  // namespace

// A return of 1 means the clip was accepted, not that pixels changed: the clipped area can still
// be empty, or all of it keyed.
int CImage32::BltKey(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t key)
{
	CBltArea a;
	if (!ClipBltArea(this, x, y, pSrc, left, top, right, bottom, &a)) return 0;
	if (a.w > 0 && a.h > 0)
		CopyUnkeyedRows(BestSimdLevel(),
			{Row32(this, a.y) + a.x, GetPitch() / 4, Row32(pSrc, a.rect.top) + a.rect.left, pSrc->GetPitch() / 4, a.w,
				a.h},
			key);
	return 1;
}

PIXEL_LOOP_CLONES int CImage32::BltTint(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t color, uint32_t key)
{
	return BltEachPixel(this, x, y, pSrc, left, top, right, bottom, [color, key](uint32_t& d, uint32_t s) {
		// The key is compared over all 32 bits, so a pixel that differs from it only in the top
		// byte is still drawn.
		if (s != key) d = TintRGB(s, color);
	});
}

PIXEL_LOOP_CLONES int CImage32::BltTintAlpha(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t color, uint32_t alpha, uint32_t key)
{
	// This weight is the same for the whole blit and is made once; the tint's weight comes from
	// color inside TintRGB.
	const CMixWeight w = MakeMixWeight(alpha & 0xFF);
	return BltEachPixel(this, x, y, pSrc, left, top, right, bottom, [color, w, key](uint32_t& d, uint32_t s) {
		// Two mixes in order: the source towards the tint colour, then the destination towards
		// that result. Alpha 0 therefore keeps the destination's channels but clears its top byte.
		if (s != key) d = MixRGB(d, TintRGB(s, color), w);
	});
}

// One alpha serves all three channels. BltAlphaRGB carries no clone attribute of its own; the
// flatten here asks for it to be built into both copies.
PIXEL_LOOP_CLONES int CImage32::BltAlpha(int32_t x, int32_t y, const CImage32* pSrc, uint32_t alpha, int32_t left, int32_t top,
	int32_t right, int32_t bottom, uint32_t key)
{
	return BltAlphaRGB(x, y, pSrc, alpha, alpha, alpha, left, top, right, bottom, key);
}

int CImage32::BltAlphaRGB(int32_t x, int32_t y, const CImage32* pSrc, uint32_t alphaR, uint32_t alphaG,
	uint32_t alphaB, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t key)
{
	// Only the low byte of each alpha counts, so 256 acts as 0.
	const uint32_t aR = alphaR & 0xFF, aG = alphaG & 0xFF, aB = alphaB & 0xFF;
	return BltEachPixel(this, x, y, pSrc, left, top, right, bottom, [=](uint32_t& d, uint32_t s) {
		if (s != key) d = AlphaRGB(d, s, aR, aG, aB);
	});
}

PIXEL_LOOP_CLONES int CImage32::BltAdd(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t key)
{
	return BltEachPixel(this, x, y, pSrc, left, top, right, bottom, [key](uint32_t& d, uint32_t s) {
		if (s != key) d = AddRGB(d, s);
	});
}

PIXEL_LOOP_CLONES int CImage32::BltSub(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t key)
{
	return BltEachPixel(this, x, y, pSrc, left, top, right, bottom, [key](uint32_t& d, uint32_t s) {
		if (s != key) d = SubRGB(d, s);
	});
}

int CImage32::BltHalf(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, uint32_t key)
{
	return BltEachPixel(this, x, y, pSrc, left, top, right, bottom, [key](uint32_t& d, uint32_t s) {
		if (s != key) d = HalfRGB(d, s);
	});
}

// The whole rectangle is mirrored, then clipped: a mirrored sprite cut by an
// edge shows the columns that lie inside.
PIXEL_LOOP_CLONES int CImage32::BltFlip(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
	int32_t bottom, int bMirrorX, int bMirrorY, uint32_t key)
{
	// With no mirroring this is a plain copy under BLT_NO_KEY; the caller's key takes effect only
	// when at least one axis is mirrored.
	if (!bMirrorX && !bMirrorY) return BltKey(x, y, pSrc, left, top, right, bottom, BLT_NO_KEY);
	CBltArea a;
	// Only the verdict of this clip is used. The loops need offsets into the unclipped rectangle,
	// since clipping before mirroring would keep the columns from the wrong side.
	if (!ClipBltArea(this, x, y, pSrc, left, top, right, bottom, &a)) return 0;
	// A reversed rectangle counts as empty here, which leaves ClipSpan with an empty range.
	const int32_t nW = right > left ? right - left : 0;
	const int32_t nH = bottom > top ? bottom - top : 0;
	int32_t n0, n1, m0, m1;
	ClipSpan(x, left, nW, bMirrorX != 0, nWidth_, pSrc->GetWidth(), &n0, &n1);
	ClipSpan(y, top, nH, bMirrorY != 0, (int32_t)nHeight_, (int32_t)pSrc->GetHeight(), &m0, &m1);
	for (int32_t m = m0; m < m1; ++m) {
		uint32_t* pD = Row32(this, y + m);
		const uint32_t* pS = Row32(pSrc, bMirrorY ? bottom - 1 - m : top + m);
		for (int32_t n = n0; n < n1; ++n) {
			// A source 4 wide drawn mirrored at x = -1 has n0 = 1, so screen column 0 shows source
			// column 4 - 1 - 1 = 2. ClipSpan has already made both x + n and this index valid.
			const uint32_t s = pS[bMirrorX ? right - 1 - n : left + n];
			if (s != key) pD[x + n] = s;
		}
	}
	return 1;
}
