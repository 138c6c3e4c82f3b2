#pragma once

#include <cstdint>
#include <vector>

// Writes a 32-bit image (0x00RRGGBB words, top byte ignored) as an RGB PNG.
bool PlatformSavePng(const char* pPath, const uint32_t* pPixels, int nWidth, int nHeight, int nPitch);
// Reads a PNG as 0x00RRGGBB words, rows top to bottom; false when it cannot.
bool PlatformLoadPng(const char* pPath, std::vector<uint32_t>* pPixels, int* pWidth, int* pHeight);
