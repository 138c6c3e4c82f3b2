/*
 * Builds the boomerang's quad and, at each placing, recomputes its corners around the raised
 * middle while the shadow follows at ground height.
 */
#include "scene/game/draw/boomerangshape.h"

#include "scene/game/draw/rotatedquad.h"
#include "system/sprite/sprite.h"

namespace {

constexpr uint8_t BANK = 1;
constexpr uint16_t U[4] = {192, 208, 208, 192};
constexpr uint16_t V[4] = {64, 64, 80, 80};
constexpr CVec2 CORNERS[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
constexpr float SHADOW_DX = -8;

}  // namespace

CMapQuad* CreateBoomerangQuad(int nLayer)
{
	return CreatePictureQuad(BANK, U, V, 0, nLayer);
}

// Both pointers are used unchecked, so neither may be null. For (100, 50) the quad's middle is at
// (100, 38) and the shadow at (92, 50).
void PlaceBoomerang(CMapQuad* pQuad, CMapSprite* pShadow, float fAngle, float fX, float fY)
{
	PlaceQuadCorners(&pQuad->cPrm, CORNERS, BOOMERANG_SZ, fAngle, fX, fY + BOOMERANG_QUAD_DY);
	pShadow->cPrm.x = (int16_t)(fX + SHADOW_DX);
	pShadow->cPrm.y = (int16_t)fY;
}
