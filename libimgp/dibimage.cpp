/*
 * Keeps a platform bitmap together with the row offsets and palette that describe it, and moves
 * pictures between it and BMP files. Create makes all three and Release drops them; pBits_ points
 * into the bitmap, so it is good only as long as the bitmap is. Loading stretches a decoded
 * picture over the size Create gave and never resizes the image. Filling, presenting and saving
 * work on the same pixels, and do nothing to an image that has no bitmap when called through the
 * public methods.
 */
#include "libimgp/dibimage.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "libimgp/copypixels.h"
#include "platform/bitmap.h"
#include "platform/bmpdecode.h"
#include "platform/littleendian.h"
#include "platform/messagebox.h"
#include "platform/window.h"
#include "system/memory/gosalloc.h"
#include "system/util/dbgprintf.h"
#include "system/util/file.h"

namespace {

constexpr uint32_t BMP_HEADER_SZ = 54;  // file header and information header
constexpr uint32_t BMP_INFO_SZ = 40;

bool IsDibDepth(uint32_t nBpp)
{
	return nBpp == 8 || nBpp == 16 || nBpp == 24 || nBpp == 32;
}

// Writes one 0x00RRGGBB colour at a pixel of a 16-, 24- or 32-bit row.
void PutColor(uint8_t* pRow, int32_t x, uint32_t nBpp, uint32_t nPixel)
{
	// An 8-bit row falls to the default and is left alone, since it needs a palette index instead
	// of a colour; FillRect and StretchPicture write those themselves.
	switch (nBpp) {
	case 32:
		reinterpret_cast<uint32_t*>(pRow)[x] = nPixel & 0x00FFFFFFu;
		break;
	case 24:
		pRow[3 * x] = (uint8_t)nPixel;
		pRow[3 * x + 1] = (uint8_t)(nPixel >> 8);
		pRow[3 * x + 2] = (uint8_t)(nPixel >> 16);
		break;
	case 16:
		reinterpret_cast<uint16_t*>(pRow)[x] = Pixel32To16(nPixel);
		break;
	default:
		break;
	}
}

uint32_t PaletteColor(const uint8_t* pEntry)
{
	// Blue comes first in these entries, unlike those of Picture8: the bytes 0x10, 0x20, 0x30 give
	// 0x00302010.
	return ((uint32_t)pEntry[2] << 16) | ((uint32_t)pEntry[1] << 8) | pEntry[0];
}

}  // namespace

CDibImage::CDibImage() : pBitmap_(nullptr), pPalette_(nullptr) {}

CDibImage::~CDibImage()
{
	Release();
}

int CDibImage::Create(int32_t nWidth, uint32_t nHeight, uint32_t nBpp)
{
	// Tested before Release, so a refused size or depth leaves the present image as it was. A
	// failure further down leaves no image.
	if (!IsDibDepth(nBpp) || nWidth <= 0 || nHeight == 0) return 0;
	Release();
	pBitmap_ = PlatformCreateBitmap(nWidth, (int)nHeight, (int)nBpp);
	if (!pBitmap_) return 0;
	nBpp_ = nBpp;
	nWidth_ = nWidth;
	nHeight_ = nHeight;
	pBits_ = pBitmap_->pBits;
	nPitch_ = pBitmap_->nPitch;
	pLineTable_ = static_cast<uint32_t*>(GosAlloc((nHeight + 1) * sizeof(uint32_t)));
	if (!pLineTable_) {
		Release();
		return 0;
	}
	// One entry more than there are rows: the last is the offset just past the final row. Height 2
	// at a pitch of 12 gives 0, 12, 24.
	for (uint32_t i = 0; i <= nHeight; ++i) pLineTable_[i] = i * (uint32_t)nPitch_;
	if (nBpp < 16) {
		// Four bytes an entry: 4 << 8 is 1024 bytes for 256 colours, all black until a palette is
		// loaded.
		pPalette_ = static_cast<uint8_t*>(GosAlloc(4u << nBpp));
		if (pPalette_) std::memset(pPalette_, 0, 4u << nBpp);
		SetPalette();
	}
	return 1;
}

void CDibImage::Release()
{
	if (pPalette_) GosFree(pPalette_);
	if (pLineTable_) GosFree(pLineTable_);
	PlatformDeleteBitmap(pBitmap_);
	// Nulled so that the next Create or the destructor does not free them a second time.
	pPalette_ = nullptr;
	pBitmap_ = nullptr;
	ForgetPixels();
}

int CDibImage::SetPalette()
{
	if (nBpp_ > 15 || !pBitmap_ || !pPalette_) return 0;
	// Passes the entries on to the bitmap, so it has to follow a change to them, as it does in
	// Create and LoadBmp.
	PlatformSetBitmapColors(pBitmap_, 1 << nBpp_, reinterpret_cast<const uint8_t(*)[4]>(pPalette_));
	return 1;
}

void CDibImage::StretchPicture(const PlatformPicture& picture)
{
	// The picture's column under each column of the image, and a paletted
	// picture's colours; rows of the image's width and depth are copied.
	std::vector<uint32_t> columns((size_t)nWidth_);
	// Rounds down, so the column stays inside the picture: for 100 columns over 320, x = 319 gives
	// 31900 / 320 = 99. The product is taken in 64 bits so that large widths do not overflow.
	for (int32_t x = 0; x < nWidth_; ++x) columns[x] = (uint32_t)((int64_t)x * picture.nWidth / nWidth_);
	uint32_t colors[256];
	for (int i = 0; i < 256; ++i) colors[i] = PaletteColor(picture.aPalette[i]);
	for (uint32_t y = 0; y < nHeight_; ++y) {
		// Counted in pixels, not bytes, as it indexes both the indices and the 32-bit pixels.
		const size_t nRowAt = (size_t)((int64_t)y * picture.nHeight / nHeight_) * picture.nWidth;
		uint8_t* pRow = GetLine(y);
		const bool bSameDepth = nBpp_ == 8 ? picture.nBpp <= 8 : nBpp_ == 32 && picture.nBpp > 8;
		if (picture.nWidth == nWidth_ && bSameDepth) {
			const void* pFrom = nBpp_ == 8 ? (const void*)&picture.indices[nRowAt] : (const void*)&picture.pixels[nRowAt];
			std::memcpy(pRow, pFrom, (size_t)nWidth_ * (nBpp_ / 8));
		} else if (nBpp_ == 8) {
			// Relies on LoadBmp having turned away pictures above 8 bits, which have no indices to
			// read here.
			for (int32_t x = 0; x < nWidth_; ++x) pRow[x] = picture.indices[nRowAt + columns[x]];
		} else if (nBpp_ == 32) {
			uint32_t* pOut = reinterpret_cast<uint32_t*>(pRow);
			if (picture.nBpp <= 8)
				for (int32_t x = 0; x < nWidth_; ++x) pOut[x] = colors[picture.indices[nRowAt + columns[x]]];
			else
				for (int32_t x = 0; x < nWidth_; ++x) pOut[x] = picture.pixels[nRowAt + columns[x]] & 0x00FFFFFFu;
		} else {
			for (int32_t x = 0; x < nWidth_; ++x)
				PutColor(pRow, x, nBpp_, picture.nBpp <= 8 ? colors[picture.indices[nRowAt + columns[x]]]
														   : picture.pixels[nRowAt + columns[x]]);
		}
	}
}

uint32_t CDibImage::GetPaletteColor(int i) const
{
	return PaletteColor(pPalette_ + 4 * i);
}

int CDibImage::LoadBmp(const char* pName)
{
	// One picture serves all images, so two loads must not run at the same time.
	static PlatformPicture picture;  // its buffers serve the next load
	if (!PlatformLoadBmpFile(pName, &picture)) {
		char text[1024];
		std::snprintf(text, sizeof(text), "%sが開けません", pName);
		PlatformMessageBox("qzDIB-ERROR", text);
		return 0;
	}
	if (!pBitmap_) return 0;
	if (nBpp_ == 8) {
		if (picture.nBpp > 8) DbgPrintf("%s has %d bits per pixel; an 8-bit image takes 1, 4 or 8\n", pName, picture.nBpp);
		if (picture.nBpp > 8 || !pPalette_) return 0;
		// Replaces only the entries the picture's depth can name: a 4-bit file sets 64 bytes, 16
		// colours, and the later entries keep what they held.
		std::memcpy(pPalette_, picture.aPalette, 4u << picture.nBpp);
		SetPalette();
	}
	StretchPicture(picture);
	return 1;
}

void CDibImage::Present(int nTop, int nBottom)
{
	// The pixels are passed on as 32-bit words, so other depths are not presented.
	if (pBitmap_ && nBpp_ == 32)
		PlatformPresent(reinterpret_cast<const uint32_t*>(pBits_), nWidth_, (int)nHeight_, nPitch_, nTop, nBottom);
}

void CDibImage::FillRect(int32_t nW, int32_t nH, uint32_t nColorRef)
{
	const uint32_t nPixel = PlatformColorToPixel(nColorRef);
	uint8_t nIndex = 0;
	if (nBpp_ == 8 && pPalette_) {
		// The palette entry nearest to the colour, as GDI picks it.
		int nBest = 1 << 30;
		for (int i = 0; i < 256; ++i) {
			const uint32_t c = GetPaletteColor(i);
			const int dr = (int)((c >> 16) & 0xFF) - (int)((nPixel >> 16) & 0xFF);
			const int dg = (int)((c >> 8) & 0xFF) - (int)((nPixel >> 8) & 0xFF);
			const int db = (int)(c & 0xFF) - (int)(nPixel & 0xFF);
			const int d = dr * dr + dg * dg + db * db;
			// The greatest distance, 3 * 255 * 255 = 195075, is below the starting value, so entry
			// 0 is always taken first; the strict test then keeps the lowest index among equals.
			if (d < nBest) {
				nBest = d;
				nIndex = (uint8_t)i;
			}
		}
	}
	// No bounds are tested here; FillWindow has already cut the size to the image.
	for (int32_t y = 0; y < nH; ++y) {
		uint8_t* pRow = GetLine((uint32_t)y);
		for (int32_t x = 0; x < nW; ++x) {
			if (nBpp_ == 8) pRow[x] = nIndex;
			else PutColor(pRow, x, nBpp_, nPixel);
		}
	}
}

void CDibImage::FillWindow(uint32_t nColorRef)
{
	if (!pBitmap_) return;
	int w = 0, h = 0;
	PlatformWindowGetClientRect(nullptr, nullptr, &w, &h);
	FillRect(w < nWidth_ ? w : nWidth_, h < (int)nHeight_ ? h : (int)nHeight_, nColorRef);
}

int CDibImage::SaveBmp(const char* pName)
{
	if (!pBitmap_) return 0;
	// The pixels follow the headers and palette: 54 + 1024 = 1078 for an 8-bit image, 54 without a
	// palette. Header fields not written below stay 0 from the vector, among them the compression,
	// where 0 means plain pixels.
	const uint32_t nPaletteBytes = nBpp_ < 16 ? 4u << nBpp_ : 0;
	const uint32_t nOffset = BMP_HEADER_SZ + nPaletteBytes;
	std::vector<uint8_t> file(nOffset + GetSize());
	uint8_t* pHeader = file.data();
	pHeader[0] = 'B';
	pHeader[1] = 'M';
	WriteLe32(pHeader + 2, (uint32_t)file.size());
	WriteLe32(pHeader + 10, nOffset);
	WriteLe32(pHeader + 14, BMP_INFO_SZ);
	WriteLe32(pHeader + 18, (uint32_t)nWidth_);
	// A positive height marks the rows as stored bottom-up, which is why the loop below writes
	// them in reverse.
	WriteLe32(pHeader + 22, nHeight_);
	WriteLe16(pHeader + 26, 1);
	WriteLe16(pHeader + 28, nBpp_);
	if (nPaletteBytes) std::memcpy(pHeader + BMP_HEADER_SZ, pPalette_, nPaletteBytes);
	// The file is bottom-up.
	for (uint32_t y = 0; y < nHeight_; ++y)
		std::memcpy(&file[nOffset + (size_t)(nHeight_ - 1 - y) * nPitch_], GetLine(y), (size_t)nPitch_);
	return WriteFileReplacing(pName, file.data(), (uint32_t)file.size()) ? 1 : 0;
}
