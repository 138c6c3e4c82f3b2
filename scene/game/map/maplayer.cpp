/*
 * Creates the three layers and derives cell and fine scroll from one clamped pixel scroll.
 */
#include "scene/game/map/maplayer.h"

#include <algorithm>

CMapLayer MapB(&gMapScroll);
CMapLayer MapT;
CMapLayer MapE;

void CMapLayer::SetScroll(int16_t x, int16_t y)
{
	// An x of 1500 becomes 1424, cell 89, fine 0, so 11 columns end at cell 99.
	nScrollX_ = std::max<int16_t>(std::min(x, MAP_SCROLL_X_MAX), 0);
	nScrollY_ = std::max<int16_t>(std::min(y, MAP_SCROLL_Y_MAX), 0);
	nCellX_ = (int16_t)(nScrollX_ / MAP_CHIP_SZ);
	nCellY_ = (int16_t)(nScrollY_ / MAP_CHIP_SZ);
	nFineX_ = (int16_t)(nScrollX_ % MAP_CHIP_SZ);
	nFineY_ = (int16_t)(nScrollY_ % MAP_CHIP_SZ);
	if (pShown_) *pShown_ = CMapScroll{nScrollX_, nScrollY_};
}
