#pragma once

#include <cstdint>

class CImage;

// Whole-image copies over the common area (the smaller width by the smaller
// height), row i to row i. 0 unless both images exist and have the depth the
// copy is for.
int CopyPixels8(const CImage* pSrc, CImage* pDst);
int CopyPixelsTo8(const CImage* pSrc, CImage* pDst);
int CopyPixelsTo16(const CImage* pSrc, CImage* pDst);
int CopyPixels32(const CImage* pSrc, CImage* pDst);
int CopyPixelsTo32(const CImage* pSrc, CImage* pDst);
// CopyPixelsTo32 of only the rows that differ: rows *pTop to *pBottom - 1
// hold every one that did, none when the two are equal.
int CopyChangedPixelsTo32(const CImage* pSrc, CImage* pDst, int* pTop, int* pBottom);
// 32-bit 0x00RRGGBB to 16-bit x1r5g5b5 over the common area.
int Convert32To16(const CImage* pSrc, CImage* pDst);
inline uint16_t Pixel32To16(uint32_t s)
{
	return (uint16_t)((((s >> 16) & 0xFF) / 8) << 10 | (((s >> 8) & 0xFF) / 8) << 5 | (s & 0xFF) / 8);
}

// A bottom-up 8-bit picture: row r starts at pBits + r * nPitch; palette
// entries are red, green, blue, spare.
struct Picture8 {
	const uint8_t* pBits;
	int32_t nWidth;
	int32_t nHeight;
	int32_t nPitch;
	uint8_t aPalette[256][4];
};

// Image row i takes picture row n - 1 - i, n being the smaller height; the
// first copies the indices into an 8-bit image, the second their colours
// into a 32-bit one.
int CopyPicture8(const Picture8* pPicture, CImage* pDst);
int CopyPicture8To32(const Picture8* pPicture, CImage* pDst);
