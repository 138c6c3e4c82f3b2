#pragma once

#include <cstdint>

// A device-independent bitmap: top-down rows padded to 4 bytes, with a colour
// table (blue, green, red, spare) for depths below 16 bits.
struct PlatformBitmap {
	uint8_t* pBits;
	int nWidth;
	int nHeight;
	int nBpp;
	int nPitch;
	uint8_t aColors[256][4];
};

// A colour 0x00BBGGRR as the pixel word 0x00RRGGBB of a 32-bit bitmap.
inline uint32_t PlatformColorToPixel(uint32_t nColor)
{
	return ((nColor & 0xFF) << 16) | (nColor & 0xFF00) | ((nColor >> 16) & 0xFF);
}

// Zero-filled; null when the memory cannot be had.
PlatformBitmap* PlatformCreateBitmap(int nWidth, int nHeight, int nBpp);
void PlatformDeleteBitmap(PlatformBitmap* pBitmap);
void PlatformSetBitmapColors(PlatformBitmap* pBitmap, int nCount, const uint8_t (*pColors)[4]);
