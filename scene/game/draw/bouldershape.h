#pragma once

#include <cstdint>

#include "system/sprite/mat33.h"

class CMapQuad;
class CMapSprite;

// A boulder's picture, the rolling rocks' and the pushed boulders' alike.

// The picture (bank 2, 224, 112, 32 x 32, or the second row below it) on a
// quad of the current process in the layer at the field objects' depth;
// null when the sprite pool is empty.
CMapQuad* CreateBoulderQuad(bool bLowerRow, int nLayer);
// A boulder's corners about its middle, for PlaceQuadCorners.
extern const CVec2 BOULDER_CORNERS[4];
// The large half-transparent shadow (bank 1, 64, 40, 32 x 8) at (x, y) in
// layer 10 with the sprite flags beside alpha; null when the sprite pool is empty.
CMapSprite* CreateBoulderShadow(float x, float y, uint32_t nFlags);
