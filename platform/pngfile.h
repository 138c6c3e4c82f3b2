#pragma once

#include <cstdint>

// Writes a 32-bit image (0x00RRGGBB words, top byte ignored) as an RGB PNG.
bool PlatformSavePng(const char* pPath, const uint32_t* pPixels, int nWidth, int nHeight, int nPitch);
