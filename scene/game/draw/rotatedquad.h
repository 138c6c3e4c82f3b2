#pragma once

#include <cstdint>

#include "system/sprite/mat33.h"

class CMapQuad;
struct CQuadPrm;

// Places a quad's four corners: each local corner scaled, turned by the
// angle (radians, +x toward +y) and moved to (x, y), truncated to whole pixels.
void PlaceQuadCorners(CQuadPrm* pPrm, const CVec2 (&aLocal)[4], float fScale, float fAngle, float x, float y);
// The same through any matrix of the local corners.
void PlaceQuadCornersBy(CQuadPrm* pPrm, const CVec2 (&aLocal)[4], const CMat33& cPlace);

// A map quad of the current process in the layer, showing the picture of the
// texture bank whose corners (in quad order) are given, without vertex
// colours; its corners wait for PlaceQuadCorners. Its depth is its layer's
// hundredth, behind the quads of its layer at depth 0 (the draw puts a nearer
// layer over a farther one whatever the depths). Null when the sprite pool is
// empty.
CMapQuad* CreatePictureQuad(uint8_t nBank, const uint16_t (&aU)[4], const uint16_t (&aV)[4], uint32_t nFlags,
	int nLayer);
// The same at the depth given instead of its layer's.
CMapQuad* CreatePictureQuadAtDepth(uint8_t nBank, const uint16_t (&aU)[4], const uint16_t (&aV)[4], uint32_t nFlags,
	int nLayer, float fDepth);
// The depth of the quads that lie flat on the field whatever their layer:
// the boulders, the doors' leaves, the dragon and the ants.
constexpr float FLAT_QUAD_DEPTH = 0;
