#pragma once

#include <cstdint>

class CImage8;

// Creates the image at 2r x 2r: trunc(strength * (1 - d / r)^4) at the
// distance d from (r - 1, r - 1) up to r, 0 beyond.
void MakeSpotMask(CImage8* pImage, uint16_t nRadius, uint8_t nStrength);
// Fills a square image with trunc((1 - q^2)^2 * strength), q the distance
// from the centre over half the width, 0 beyond 1; 0 for an image that is
// not square.
int MakeRoundMask(CImage8* pImage, float strength);
