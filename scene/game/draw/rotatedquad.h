#pragma once

#include "system/sprite/mat33.h"

struct CQuadPrm;

// Places a quad's four corners: each local corner scaled, turned by the
// angle (radians, +x toward +y) and moved to (x, y), truncated to whole pixels.
void PlaceQuadCorners(CQuadPrm* pPrm, const CVec2 (&aLocal)[4], float fScale, float fAngle, float x, float y);
