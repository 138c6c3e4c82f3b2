#pragma once

#include <cstdint>

#include "libimgp/image.h"

struct PlatformBitmap;

// The image whose pixels the platform can present and draw text into: a
// top-down bitmap with rows padded to 4 bytes, and a palette below 16 bits.
class CDibImage : public CImage {
public:
	CDibImage();
	~CDibImage() override;

	virtual int Create(int32_t nWidth, uint32_t nHeight, uint32_t nBpp);
	void Release();
	int SetPalette();
	// 1 when the picture now fills the image; 0 when it cannot be loaded.
	int LoadBmp(const char* pName);
	// Paints the image into the window's client area at the largest integer
	// scale that fits; only rows nTop to nBottom - 1 changed since it was
	// last presented (none: it is painted only where the window lost it).
	void Present(int nTop, int nBottom);
	// Fills the image over the client area's size with a colour 0x00BBGGRR.
	void FillWindow(uint32_t nColorRef);
	// Replaces the file whole; 1 when the new file is in place.
	int SaveBmp(const char* pName);

	PlatformBitmap* GetBitmap() const { return pBitmap_; }
	uint8_t* GetPalette() const { return pPalette_; }  // blue, green, red, spare
	// Palette entry i, below 2 to the depth, as 0x00RRGGBB.
	uint32_t GetPaletteColor(int i) const;

private:
	void StretchPicture(const struct PlatformPicture& picture);
	void FillRect(int32_t nW, int32_t nH, uint32_t nColorRef);

	PlatformBitmap* pBitmap_;
	uint8_t* pPalette_;
};
