/*
 * Copies pixels row by row between images of one depth, from 32-bit to 16-bit, and out of a
 * bottom-up 8-bit picture. The public functions test depth and pixels before a size or a row is
 * read, and return 0 with no pixel written when the test fails. Image copies of equal depth share
 * one row walker that takes the row's action as an argument; the picture copies share another that
 * also turns the rows over.
 */
#include "libimgp/copypixels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "libimgp/image.h"

namespace {

bool HasPixels(const CImage* p, uint32_t nBpp)
{
	return p != nullptr && p->GetBits() != nullptr && p->GetBpp() == nBpp;
}

uint32_t CommonWidth(const CImage* pA, const CImage* pB)
{
	return std::min((uint32_t)pA->GetWidth(), (uint32_t)pB->GetWidth());
}

uint32_t CommonHeight(const CImage* pA, const CImage* pB)
{
	return std::min(pA->GetHeight(), pB->GetHeight());
}

// fRow (destination row, source row, bytes) for each row of the common area.
template <class F>
int EachCommonRow(const CImage* pSrc, CImage* pDst, uint32_t nBpp, F fRow)
{
	if (!HasPixels(pSrc, nBpp) || !HasPixels(pDst, nBpp)) return 0;
	// Only the common width is handed on, so the rest of a wider destination row keeps its pixels:
	// 10 common pixels at 32 bits make 40 bytes.
	const size_t nRowBytes = (size_t)CommonWidth(pSrc, pDst) * (nBpp / 8);
	const uint32_t nRows = CommonHeight(pSrc, pDst);
	for (uint32_t i = 0; i < nRows; ++i) fRow(pDst->GetLine(i), pSrc->GetLine(i), nRowBytes);
	return 1;
}

int CopyCommonArea(const CImage* pSrc, CImage* pDst, uint32_t nBpp)
{
	return EachCommonRow(pSrc, pDst, nBpp, [](uint8_t* pD, const uint8_t* pS, size_t n) { memcpy(pD, pS, n); });
}

bool IsPicture(const Picture8* p)
{
	// EachPictureRow casts the sizes to unsigned, so they must be above 0 here: a width of -1
	// would become 4294967295 there.
	return p != nullptr && p->pBits != nullptr && p->nWidth > 0 && p->nHeight > 0;
}

// fRow (image row, picture row, width) for each row the picture and the image share.
template <class F>
void EachPictureRow(const Picture8* pPicture, const CImage* pDst, F fRow)
{
	const uint32_t nWidth = std::min((uint32_t)pPicture->nWidth, (uint32_t)pDst->GetWidth());
	const uint32_t nRows = std::min((uint32_t)pPicture->nHeight, pDst->GetHeight());
	// With a picture of 10 rows and an image of 6, image row 0 takes stored row 5 and image row 5
	// takes stored row 0; stored rows 6 to 9, the picture's top, are left out.
	for (uint32_t i = 0; i < nRows; ++i)
		fRow(pDst->GetLine(i), pPicture->pBits + (ptrdiff_t)(nRows - 1 - i) * pPicture->nPitch, nWidth);
}

}  // namespace

int CopyPixels8(const CImage* pSrc, CImage* pDst)
{
	return CopyCommonArea(pSrc, pDst, 8);
}

int CopyPixelsTo8(const CImage* pSrc, CImage* pDst)
{
	return CopyCommonArea(pSrc, pDst, 8);
}

int CopyPixelsTo16(const CImage* pSrc, CImage* pDst)
{
	return CopyCommonArea(pSrc, pDst, 16);
}

int CopyPixels32(const CImage* pSrc, CImage* pDst)
{
	return CopyCommonArea(pSrc, pDst, 32);
}

int CopyPixelsTo32(const CImage* pSrc, CImage* pDst)
{
	return CopyCommonArea(pSrc, pDst, 32);
}

int CopyChangedPixelsTo32(const CImage* pSrc, CImage* pDst, int* pTop, int* pBottom)
{
	*pTop = *pBottom = 0;
	int nRow = 0;
	return EachCommonRow(pSrc, pDst, 32, [pTop, pBottom, &nRow](uint8_t* pD, const uint8_t* pS, size_t n) {
		++nRow;
		if (memcmp(pD, pS, n) == 0) return;
		memcpy(pD, pS, n);
		// nRow is already one past the current row. The top is set only while the range is empty,
		// the bottom at each changed row: changes in rows 2 and 5 give 2 and 3, then 2 and 6.
		if (*pTop == *pBottom) *pTop = nRow - 1;
		*pBottom = nRow;
	});
}

int Convert32To16(const CImage* pSrc, CImage* pDst)
{
	if (!HasPixels(pSrc, 32) || !HasPixels(pDst, 16)) return 0;
	const uint32_t nWidth = CommonWidth(pSrc, pDst);
	const uint32_t nRows = CommonHeight(pSrc, pDst);
	for (uint32_t i = 0; i < nRows; ++i) {
		const uint32_t* pS = (const uint32_t*)pSrc->GetLine(i);
		uint16_t* pD = (uint16_t*)pDst->GetLine(i);
		// Each channel loses its low three bits: 0x00FF8040 gives 31, 16 and 8, packed as 0x7E08.
		for (uint32_t j = 0; j < nWidth; ++j) pD[j] = Pixel32To16(pS[j]);
	}
	return 1;
}

int CopyPicture8(const Picture8* pPicture, CImage* pDst)
{
	if (!IsPicture(pPicture) || !HasPixels(pDst, 8)) return 0;
	EachPictureRow(pPicture, pDst, [](uint8_t* pD, const uint8_t* pS, uint32_t nWidth) { memcpy(pD, pS, nWidth); });
	return 1;
}

int CopyPicture8To32(const Picture8* pPicture, CImage* pDst)
{
	if (!IsPicture(pPicture) || !HasPixels(pDst, 32)) return 0;
	EachPictureRow(pPicture, pDst, [pPicture](uint8_t* pD, const uint8_t* pS, uint32_t nWidth) {
		uint32_t* pD32 = (uint32_t*)pD;
		for (uint32_t j = 0; j < nWidth; ++j) {
			// The index is a byte, so it cannot pass the 256 entries.
			const uint8_t* pEntry = pPicture->aPalette[pS[j]];
			pD32[j] = (uint32_t)pEntry[0] << 16 | (uint32_t)pEntry[1] << 8 | pEntry[2];
		}
	});
	return 1;
}
