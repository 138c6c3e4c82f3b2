/*
 * Draws 8-bit images clipped to a destination, either as palette colours onto 32-bit pixels or as
 * bytes onto bytes. A blit first fills a CClip with the placement and sizes, then has ClipRegion
 * or ClipOverlap work out the part to draw, and returns 0 if there is none. The nOut fields steer
 * the row walk, so they must not be used before the clip succeeds. Palette blits then run a pixel
 * rule or an operator's Blend, while byte blits hand each row to a RowFunc8.
 */
#include "libimgp/blit8.h"

#include <algorithm>

#include "libimgp/blendop.h"
#include "libimgp/clip.h"
#include "libimgp/image.h"
#include "libimgp/pal8rows.h"

namespace {

CClip MakeRegionClip(const CImage* pDst, int32_t x, int32_t y, int32_t srcX, int32_t srcY, int32_t nWidth,
	int32_t nHeight, const CImage* pSrc)
{
	CClip c = MakeClip(x, y, pDst->GetWidth(), (int32_t)pDst->GetHeight(), pSrc->GetWidth(), (int32_t)pSrc->GetHeight());
	// The clip rectangle is the whole destination: nClipX and nClipY stay 0 from MakeClip. Left at
	// 0, these sizes would make ClipRegion reject every blit.
	c.nClipW = c.nDstW;
	c.nClipH = c.nDstH;
	c.nRectX = srcX;
	c.nRectY = srcY;
	c.nRectW = nWidth;
	c.nRectH = nHeight;
	return c;
}

// For ClipOverlap only, which does not read the source rectangle; ClipRegion would fail on its
// zero width and height.
CClip MakeOverlapClip(const CImage* pDst, int32_t x, int32_t y, const CImage* pSrc)
{
	return MakeRegionClip(pDst, x, y, 0, 0, 0, 0, pSrc);
}

// fRow (destination row, source row) for every row of a clipped part.
template <class F>
void EachClippedRow(const CClip& c, F fRow)
{
	for (int32_t i = 0; i < c.nOutH; ++i) fRow(c.nOutDstY + i, c.nOutSrcY + i);
}

uint32_t* PixelAt32(const CImage* pImage, int32_t x, int32_t y)
{
	// The cast comes before the addition, so x counts 32-bit pixels and not bytes.
	return (uint32_t*)pImage->GetLine((uint32_t)y) + x;
}

uint8_t* PixelAt8(const CImage* pImage, int32_t x, int32_t y)
{
	return pImage->GetLine((uint32_t)y) + x;
}

// The row function gets pointers to the first visible pixels and the clipped width, so it needs no
// bounds checks but must stay within that width.
void ApplyRows8(CImage8* pDst, const CImage8* pSrc, const CClip& c, RowFunc8 pRowFunc)
{
	EachClippedRow(c, [&](int32_t nDstY, int32_t nSrcY) {
		pRowFunc(PixelAt8(pDst, c.nOutDstX, nDstY), PixelAt8(pSrc, c.nOutSrcX, nSrcY), c.nOutW);
	});
}

// Every pixel of the clipped part through fBlend (destination, palette colour).
template <class F>
void BlendPal8(CImage32* pDst, const CClip& c, const CImage8* pSrc, const uint32_t* pPalette, F fBlend)
{
	const int32_t nW = c.nOutW;  // a local the pixel writes cannot change
	EachClippedRow(c, [&](int32_t nDstY, int32_t nSrcY) {
		uint32_t* pD = PixelAt32(pDst, c.nOutDstX, nDstY);
		const uint8_t* pS = PixelAt8(pSrc, c.nOutSrcX, nSrcY);
		// The index is not checked: the palette needs an entry for every byte value that occurs in
		// the part drawn.
		for (int32_t j = 0; j < nW; ++j) fBlend(&pD[j], &pPalette[pS[j]]);
	});
}

// The rule through the fastest loops this processor has.
void BlendPal8(Pal8Rule nRule, CImage32* pDst, const CClip& c, const CImage8* pSrc, const uint32_t* pPalette)
{
	BlendPal8Rows(BestSimdLevel(), nRule, pDst, c, pSrc, pPalette);
}

}  // namespace

int BltPal8(CImage32* pDst, int32_t x, int32_t y, int32_t srcX, int32_t srcY, int32_t nWidth, int32_t nHeight,
	const CImage8* pSrc, const uint32_t* pPalette, const CBlendOp* pOp)
{
	CClip c = MakeRegionClip(pDst, x, y, srcX, srcY, nWidth, nHeight, pSrc);
	// At x = -2, a rectangle 5 wide from srcX = 3 in a wide enough source and destination loses
	// its first two columns: source columns 5 to 7 land on destination columns 0 to 2.
	if (!ClipRegion(&c)) return 0;
	// The kernel's operators have loops of their own; any other goes through
	// its Blend a pixel at a time.
	if (pOp == &g_BlendKey) BlendPal8(PAL8_KEY, pDst, c, pSrc, pPalette);
	else if (pOp == &g_BlendHalf) BlendPal8(PAL8_HALF, pDst, c, pSrc, pPalette);
	else if (pOp == &g_BlendAdd) BlendPal8(PAL8_ADD, pDst, c, pSrc, pPalette);
	else BlendPal8(pDst, c, pSrc, pPalette, [pOp](uint32_t* pD, const uint32_t* pS) { pOp->Blend(pD, pS); });
	return 1;
}

int CopyPal8To32(CImage32* pDst, int32_t x, int32_t y, const CImage8* pSrc, const uint32_t* pPalette)
{
	CClip c = MakeOverlapClip(pDst, x, y, pSrc);
	// An image 8 wide at x = -2 on a wide destination gives source start 2, destination start 0
	// and length 6.
	if (!ClipOverlap(&c)) return 0;
	BlendPal8(PAL8_COPY, pDst, c, pSrc, pPalette);
	return 1;
}

// Index 0 acts as transparent: the destination byte under it stays.
void RowCopyNonZero8(uint8_t* pDst, const uint8_t* pSrc, int32_t nWidth)
{
	for (int32_t j = 0; j < nWidth; ++j)
		if (pSrc[j] != 0) pDst[j] = pSrc[j];
}

void RowAddSat8(uint8_t* pDst, const uint8_t* pSrc, int32_t nWidth)
{
	// The sum is formed as an int, so 200 + 100 reaches min as 300 and is stored as 255.
	for (int32_t j = 0; j < nWidth; ++j) pDst[j] = (uint8_t)std::min(pDst[j] + pSrc[j], 255);
}

void RowAdd8(uint8_t* pDst, const uint8_t* pSrc, int32_t nWidth)
{
	// The sum wraps modulo 256: 200 + 100 is stored as 44. Use RowAddSat8 where it must stop at
	// 255.
	for (int32_t j = 0; j < nWidth; ++j) pDst[j] = (uint8_t)(pDst[j] + pSrc[j]);
}

int BltRows8(CImage8* pDst, int32_t x, int32_t y, const CImage8* pSrc, RowFunc8 pRowFunc)
{
	CClip c = MakeOverlapClip(pDst, x, y, pSrc);
	if (!ClipOverlap(&c)) return 0;
	ApplyRows8(pDst, pSrc, c, pRowFunc);
	return 1;
}

int BltRegionRows8(CImage8* pDst, int32_t x, int32_t y, int32_t srcX, int32_t srcY, int32_t nWidth, int32_t nHeight,
	const CImage8* pSrc, RowFunc8 pRowFunc)
{
	CClip c = MakeRegionClip(pDst, x, y, srcX, srcY, nWidth, nHeight, pSrc);
	if (!ClipRegion(&c)) return 0;
	ApplyRows8(pDst, pSrc, c, pRowFunc);
	return 1;
}
