/*
 * Manages a raster held in two pool blocks, the pixels and a table of row offsets that also yields
 * the total size. Create sets the fields only once both allocations have succeeded. Release
 * returns the blocks to the pool current at that moment, not to a remembered one. ClipBlt only
 * adjusts the caller's point and rectangle and draws nothing.
 */
#include "libimgp/image.h"

#include <cstring>

#include "system/memory/currentpool.h"
#include "system/memory/zeroblock.h"

CImage::CImage()
	: pRaw_(nullptr), pBits_(nullptr), nWidth_(0), nHeight_(0), nBpp_(0), nPitch_(0), pLineTable_(nullptr)
{
}

int CImage::Create(int32_t nWidth, uint32_t nHeight, uint32_t nBpp)
{
	if (nBpp != 8 && nBpp != 16 && nBpp != 24 && nBpp != 32) return 0;
	if (nWidth < 0) return 0;
	const uint64_t nPitch = (uint64_t)nWidth * (nBpp / 8);
	const uint64_t nSize = nPitch * nHeight;
	if (nSize > UINT32_MAX) return 0;  // the line table holds 32-bit offsets
	CMcb* pMcb = CurrentPool();
	void* pRaw = pMcb->Alloc((size_t)nSize + 7);
	if (pRaw == nullptr) return 0;
	uint32_t* pLineTable = (uint32_t*)pMcb->Alloc(((size_t)nHeight + 1) * sizeof(uint32_t));
	if (pLineTable == nullptr) {
		// No field has changed yet, so freeing the first block leaves the image as it was.
		pMcb->Free(pRaw);
		return 0;
	}
	pRaw_ = pRaw;
	// The 7 spare bytes make room for rounding up: 0x1003 becomes 0x1008. Free still needs the
	// unrounded address.
	pBits_ = (uint8_t*)(((uintptr_t)pRaw + 7) & ~(uintptr_t)7);
	ZeroBlock(pBits_, (size_t)nSize);  // the banks the game never loads stay untouched
	nBpp_ = nBpp;
	nWidth_ = nWidth;
	nHeight_ = nHeight;
	nPitch_ = (int32_t)nPitch;
	pLineTable_ = pLineTable;
	for (uint32_t i = 0; i <= nHeight; ++i) pLineTable_[i] = (uint32_t)(i * nPitch);
	return 1;
}

void CImage::Release()
{
	CMcb* pMcb = CurrentPool();
	if (pRaw_ != nullptr) pMcb->Free(pRaw_);
	if (pLineTable_ != nullptr) pMcb->Free(pLineTable_);
	// Clearing the pointers makes a second Release free nothing.
	ForgetPixels();
}

void CImage::ForgetPixels()
{
	pRaw_ = nullptr;
	pBits_ = nullptr;
	pLineTable_ = nullptr;
	nWidth_ = 0;
	nHeight_ = 0;
	nPitch_ = 0;
}

uint32_t CImage::GetSize() const
{
	return pLineTable_ != nullptr ? pLineTable_[nHeight_] : 0;
}

uint8_t* CImage::GetPixelAddress(uint32_t x, uint32_t y) const
{
	// An x equal to the width or a y equal to the height still yields an address, though one
	// outside that row or the image.
	if (x > (uint32_t)nWidth_ || y > nHeight_ || pLineTable_ == nullptr) return nullptr;
	return pBits_ + pLineTable_[y] + x * (nBpp_ / 8);
}

void CImage::Clear()
{
	if (pBits_ != nullptr) memset(pBits_, 0, GetSize());
}

int CImage::ClipBlt(int32_t* pX, int32_t* pY, const CImage* pSrc, CImgRect* pRect) const
{
	const int32_t nW = nWidth_;
	const int32_t nH = (int32_t)nHeight_;
	if (*pX >= nW || *pY >= nH) return 0;
	if (*pX < 0) {
		// The source edge moves with the cut: left 10 at *pX = -5 becomes 15, drawn at 0.
		pRect->left -= *pX;
		*pX = 0;
	}
	if (*pY < 0) {
		pRect->top -= *pY;
		*pY = 0;
	}
	// With *pX = 90 and a width of 100, a source span 0 .. 20 is cut to 0 .. 10.
	if (pRect->right - pRect->left + *pX > nW) pRect->right = nW - *pX + pRect->left;
	if (pRect->bottom - pRect->top + *pY > nH) pRect->bottom = nH - *pY + pRect->top;
	if (pRect->left < 0) pRect->left = 0;
	if (pRect->right > pSrc->GetWidth()) pRect->right = pSrc->GetWidth();
	if (pRect->top < 0) pRect->top = 0;
	if (pRect->bottom > (int32_t)pSrc->GetHeight()) pRect->bottom = (int32_t)pSrc->GetHeight();
	return pRect->right >= 0 && pRect->bottom >= 0 ? 1 : 0;
}
