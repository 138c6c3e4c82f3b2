/*
 * Creates, frees and recolours bitmaps, each a struct and a separate pixel block from calloc, so
 * PlatformDeleteBitmap must release both.
 */
#include "platform/bitmap.h"

#include <cstdlib>
#include <cstring>

PlatformBitmap* PlatformCreateBitmap(int nWidth, int nHeight, int nBpp)
{
	if (nWidth <= 0 || nHeight <= 0) return nullptr;
	// The row's bits round up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, which take 3
	// words or 12 bytes.
	const size_t nPitch = (((size_t)nWidth * nBpp + 31) >> 5) * 4;
	PlatformBitmap* pBitmap = static_cast<PlatformBitmap*>(std::calloc(1, sizeof(PlatformBitmap)));
	if (!pBitmap) return nullptr;
	pBitmap->pBits = static_cast<uint8_t*>(std::calloc(nPitch, (size_t)nHeight));
	if (!pBitmap->pBits) {
		std::free(pBitmap);
		return nullptr;
	}
	pBitmap->nWidth = nWidth;
	pBitmap->nHeight = nHeight;
	pBitmap->nBpp = nBpp;
	pBitmap->nPitch = (int)nPitch;
	return pBitmap;
}

void PlatformDeleteBitmap(PlatformBitmap* pBitmap)
{
	if (!pBitmap) return;
	std::free(pBitmap->pBits);
	std::free(pBitmap);
}

void PlatformSetBitmapColors(PlatformBitmap* pBitmap, int nCount, const uint8_t (*pColors)[4])
{
	if (nCount > 256) nCount = 256;
	if (nCount > 0) std::memcpy(pBitmap->aColors, pColors, (size_t)nCount * 4);
}
