/*
 * Keeps a 32-bit copy of an 8-bit image, expanded cell by cell, and draws from that copy. A stale
 * bit per cell and a set of the palette indices found at its last expansion decide what is redone.
 * A blit clips first, expands the stale cells under the visible part, then blends 32-bit rows.
 */
#include "libimgp/pal8sheet.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "libimgp/clip.h"
#include "libimgp/keyrows.h"

namespace {

bool HasBit(const uint64_t* pBits, uint32_t n)
{
	// Index 70 is bit 6 of word 1.
	return (pBits[n / 64] >> (n % 64) & 1) != 0;
}

void SetBit(uint64_t* pBits, uint32_t n)
{
	pBits[n / 64] |= 1ull << (n % 64);
}

void ClearBit(uint64_t* pBits, uint32_t n)
{
	pBits[n / 64] &= ~(1ull << (n % 64));
}

}  // namespace

int CPal8Sheet::Create(const CImage8* pSrc, const uint32_t* pPalette)
{
	// The cell tables cover MAX_SZ pixels each way, so a larger source would index past them.
	if (pSrc->GetWidth() > MAX_SZ || pSrc->GetHeight() > (uint32_t)MAX_SZ) return 0;
	if (!image_.Create(pSrc->GetWidth(), pSrc->GetHeight())) return 0;
	pSrc_ = pSrc;
	pPalette_ = pPalette;
	PixelsChanged();
	return 1;
}

void CPal8Sheet::PixelsChanged()
{
	std::fill(std::begin(aStale_), std::end(aStale_), ~0ull);
}

void CPal8Sheet::ColourChanged(uint8_t nIndex)
{
	for (int32_t cy = 0; cy < CELLS; ++cy)
		for (int32_t cx = 0; cx < CELLS; ++cx) {
			const uint32_t n = (uint32_t)(cy * CELLS + cx);
			// A stale cell is skipped because its index set may describe old pixels, and its
			// expansion will read the current palette anyway. Cells beyond a smaller source stay
			// stale, so none reaches CellClip here.
			if (HasBit(aShown_[n], nIndex) && !HasBit(aStale_, n))
				RecolourPal8Rows(BestSimdLevel(), &image_, CellClip(cx, cy), pSrc_, nIndex, pPalette_[nIndex]);
		}
}

CClip CPal8Sheet::CellClip(int32_t nCellX, int32_t nCellY) const
{
	CClip c{};
	c.nOutDstX = c.nOutSrcX = nCellX * CELL_SZ;
	c.nOutDstY = c.nOutSrcY = nCellY * CELL_SZ;
	// Edge cells are cut short: in a source 40 wide, cell 2 starts at 32 and gets 8 columns.
	c.nOutW = std::min(CELL_SZ, pSrc_->GetWidth() - c.nOutSrcX);
	c.nOutH = std::min(CELL_SZ, (int32_t)pSrc_->GetHeight() - c.nOutSrcY);
	return c;
}

void CPal8Sheet::Expand(int32_t nCellX, int32_t nCellY)
{
	const CClip c = CellClip(nCellX, nCellY);
	BlendPal8Rows(BestSimdLevel(), PAL8_COPY, &image_, c, pSrc_, pPalette_);
	uint64_t* pShown = aShown_[nCellY * CELLS + nCellX];
	std::fill(pShown, pShown + SHOWN_WORDS, 0ull);
	for (int32_t y = 0; y < c.nOutH; ++y) {
		const uint8_t* pS = pSrc_->GetLine((uint32_t)(c.nOutSrcY + y)) + c.nOutSrcX;
		for (int32_t x = 0; x < c.nOutW; ++x) SetBit(pShown, pS[x]);
	}
}

void CPal8Sheet::Freshen(int32_t srcX, int32_t srcY, int32_t nWidth, int32_t nHeight)
{
	// The last pixel is inclusive: srcX 10 with width 6 ends at 15, in cell 0, while width 7
	// reaches cell 1.
	for (int32_t cy = srcY / CELL_SZ; cy <= (srcY + nHeight - 1) / CELL_SZ; ++cy)
		for (int32_t cx = srcX / CELL_SZ; cx <= (srcX + nWidth - 1) / CELL_SZ; ++cx) {
			const uint32_t n = (uint32_t)(cy * CELLS + cx);
			if (!HasBit(aStale_, n)) continue;
			Expand(cx, cy);
			ClearBit(aStale_, n);
		}
}

int CPal8Sheet::Blt(CImage32* pDst, int32_t x, int32_t y, int32_t srcX, int32_t srcY, int32_t nWidth, int32_t nHeight,
	Pal8Rule nRule)
{
	if (pSrc_ == nullptr) return 0;
	// BltPal8's clip, the whole destination its clip rectangle.
	const int32_t nDstW = pDst->GetWidth(), nDstH = (int32_t)pDst->GetHeight();
	int32_t nDstX, nDstY, nSrcX, nSrcY, nW, nH;
	if (!ClipRegionAxis(x, nDstW, image_.GetWidth(), 0, nDstW, srcX, nWidth, &nDstX, &nSrcX, &nW)
		|| !ClipRegionAxis(y, nDstH, (int32_t)image_.GetHeight(), 0, nDstH, srcY, nHeight, &nDstY, &nSrcY, &nH))
		return 0;
	// Needs the clipped values, since the requested rectangle may leave the source and its cells.
	Freshen(nSrcX, nSrcY, nW, nH);
	BlendRuleRows(BestSimdLevel(), nRule,
		{(uint32_t*)(pDst->GetBits() + (ptrdiff_t)nDstY * pDst->GetPitch()) + nDstX, pDst->GetPitch() / 4,
			(const uint32_t*)(image_.GetBits() + (ptrdiff_t)nSrcY * image_.GetPitch()) + nSrcX, image_.GetPitch() / 4, nW,
			nH});
	return 1;
}
