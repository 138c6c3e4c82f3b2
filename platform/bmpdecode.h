#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A decoded BMP picture. Pictures of 8 bits or fewer keep one palette index
// per pixel; deeper ones are 0x00RRGGBB words. Rows run top to bottom.
struct PlatformPicture {
	int nWidth = 0;
	int nHeight = 0;
	int nBpp = 0;      // the file's bits per pixel: 1, 4, 8, 16, 24 or 32
	int nColors = 0;   // palette entries the file holds
	uint8_t aPalette[256][4] = {};  // blue, green, red, spare; missing entries 0
	std::vector<uint8_t> indices;
	std::vector<uint32_t> pixels;
};

// Reads a BMP file (name in Shift-JIS); false when it cannot be opened or is
// not a picture this decoder understands. On false the picture is as it was;
// on true its buffers were used again where they were large enough. Loads
// run one at a time.
bool PlatformLoadBmpFile(const char* pName, PlatformPicture* pPicture);
// The same from memory.
bool PlatformDecodeBmp(const uint8_t* pData, size_t nSize, PlatformPicture* pPicture);
