#pragma once

#include <cstdint>

#include "libimgp/clip.h"
#include "libimgp/image.h"
#include "libimgp/pal8rows.h"

// An 8-bit image kept expanded through its palette into 32-bit colours, a
// square cell at a time: a cell is expanded at the first draw after its
// pixels changed, and a changed palette colour is written at once into the
// cells that show it. Its blits give BltPal8's pixels at the cost of 32-bit
// ones. Whoever writes the source or the palette says so before the next
// draw.
class CPal8Sheet {
public:
	static constexpr int32_t CELL_SZ = 16;
	static constexpr int32_t MAX_SZ = 256;  // the widest and highest source

	// Bound to a source and its palette, both outliving the sheet, every
	// cell to be expanded; 0 and nothing bound for a source over MAX_SZ
	// either way or a missing block.
	int Create(const CImage8* pSrc, const uint32_t* pPalette);
	// The source's pixels changed: every cell is expanded again.
	void PixelsChanged();
	// Palette entry nIndex changed: the cells that show it take its colour.
	void ColourChanged(uint8_t nIndex);
	// BltPal8 of the source through the palette under the rule's operator
	// (PAL8_KEY, PAL8_HALF or PAL8_ADD; PAL8_COPY writes the key too).
	int Blt(CImage32* pDst, int32_t x, int32_t y, int32_t srcX, int32_t srcY, int32_t nWidth, int32_t nHeight,
		Pal8Rule nRule);

private:
	static constexpr int32_t CELLS = MAX_SZ / CELL_SZ;  // a row's cells
	static constexpr int32_t CELL_NUM = CELLS * CELLS;
	static constexpr uint32_t PALETTE_NUM = 256;
	static constexpr uint32_t SHOWN_WORDS = PALETTE_NUM / 64;

	// The cells the source part overlaps, expanded where stale.
	void Freshen(int32_t srcX, int32_t srcY, int32_t nWidth, int32_t nHeight);
	// A cell's part of the source, its pixels at the same place in the image.
	CClip CellClip(int32_t nCellX, int32_t nCellY) const;
	void Expand(int32_t nCellX, int32_t nCellY);

	const CImage8* pSrc_ = nullptr;
	const uint32_t* pPalette_ = nullptr;
	CImage32 image_;
	uint64_t aShown_[CELL_NUM][SHOWN_WORDS] = {};  // a bit for each index a cell shows
	uint64_t aStale_[CELL_NUM / 64] = {};
};
