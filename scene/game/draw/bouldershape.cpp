/*
 * Creates a boulder's two drawables, the picture quad and its shadow. They are independent, so
 * either can be null while the other exists, and the caller keeps both pointers.
 */
#include "scene/game/draw/bouldershape.h"

#include "scene/framecell.h"
#include "scene/game/draw/rotatedquad.h"
#include "system/sprite/sprite.h"

namespace {

constexpr uint8_t BOULDER_BANK = 2;
constexpr uint16_t BOULDER_U0 = 224, BOULDER_U1 = 255;
constexpr uint16_t BOULDER_V0 = 112, BOULDER_V1 = 143, BOULDER_V_LOWER = 31;  // the second row starts where the first ends
constexpr int SHADOW_LAYER = 10;
constexpr uint8_t SHADOW_ALPHA = 128;
constexpr FrameCell SHADOW_FRAME = {1, 64, 40, 32, 8};

}  // namespace

CMapQuad* CreateBoulderQuad(bool bLowerRow, int nLayer)
{
	// The lower row moves both edges by 31: v runs from 143 to 174 instead of 112 to 143.
	const uint16_t v0 = (uint16_t)(BOULDER_V0 + (bLowerRow ? BOULDER_V_LOWER : 0));
	const uint16_t v1 = (uint16_t)(BOULDER_V1 + (bLowerRow ? BOULDER_V_LOWER : 0));
	const uint16_t u[4] = {BOULDER_U0, BOULDER_U1, BOULDER_U1, BOULDER_U0};
	const uint16_t v[4] = {v0, v0, v1, v1};
	return CreatePictureQuadAtDepth(BOULDER_BANK, u, v, 0, nLayer, FLAT_QUAD_DEPTH);
}

// The extern declaration in the header gives this const array external linkage; without that
// include it would be private to this file.
const CVec2 BOULDER_CORNERS[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

CMapSprite* CreateBoulderShadow(float x, float y, uint32_t nFlags)
{
	CMapSprite* pShadow =
		CreateFrameSprite<CMapSprite>(SHADOW_FRAME, (int16_t)x, (int16_t)y, SPR_ALPHA | nFlags, SHADOW_LAYER);
	// CreateFrameSprite does not set alpha, so it is filled in here, after the null test.
	if (pShadow) pShadow->cPrm.alpha = SHADOW_ALPHA;
	return pShadow;
}
