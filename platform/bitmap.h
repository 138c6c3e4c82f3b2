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

// Zero-filled; null when the memory cannot be had.
PlatformBitmap* PlatformCreateBitmap(int nWidth, int nHeight, int nBpp);
void PlatformDeleteBitmap(PlatformBitmap* pBitmap);
void PlatformSetBitmapColors(PlatformBitmap* pBitmap, int nCount, const uint8_t (*pColors)[4]);
