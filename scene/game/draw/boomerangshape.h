#pragma once

#include <cstdint>

class CMapQuad;
class CMapSprite;

// A thrown boomerang's picture and where its parts sit from its middle, the
// hero's and the enemies' alike.
constexpr float BOOMERANG_SZ = 16;       // the picture and the hit area
constexpr float BOOMERANG_MIDDLE_D = 8;  // the middle from the top-left a creator is given
constexpr float BOOMERANG_AREA_DX = -8, BOOMERANG_AREA_DY = -20;
constexpr float BOOMERANG_WALL_D = -2;
constexpr int32_t BOOMERANG_WALL_SZ = 4;
constexpr int32_t BOOMERANG_CATCH_DX = -8, BOOMERANG_CATCH_DY = -12;
constexpr int32_t BOOMERANG_CATCH_SZ = 8;
constexpr float BOOMERANG_QUAD_DY = -12;

// The boomerang's picture as a quad of the current process in the layer;
// null when the sprite pool is empty.
CMapQuad* CreateBoomerangQuad(int nLayer);
// The picture turned by fAngle over the middle (fX, fY), the shadow under it.
void PlaceBoomerang(CMapQuad* pQuad, CMapSprite* pShadow, float fAngle, float fX, float fY);
