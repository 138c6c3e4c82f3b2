#pragma once

#include <cstdint>

#include "libimgp/simdlevel.h"

// Runs of 32-bit pixels through a whole-image colour rule, by the loops of
// a level the processor has; every level gives the plain loop's pixels.
// The source and the destination are the same run or runs that do not
// overlap.

// amount added to each channel of each pixel, held inside 0 .. 255, the
// top byte 0 (AddToChannels).
void BrightenPixels(SimdLevel nLevel, uint32_t* pDst, const uint32_t* pSrc, uint32_t nCount, int16_t amount);

// The mean of each pixel's three channels in all three, the top byte 0
// (GreyOf).
void GreyPixels(SimdLevel nLevel, uint32_t* pDst, const uint32_t* pSrc, uint32_t nCount);

// Each pixel's sepia tone, the top byte 0; pixels that are the key are
// copied as they are.
void SepiaPixels(SimdLevel nLevel, uint32_t* pDst, const uint32_t* pSrc, uint32_t nCount, uint32_t key);
