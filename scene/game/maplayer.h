#pragma once

#include <cstdint>

constexpr int16_t MAP_SCROLL_X_MAX = 1424;
constexpr int16_t MAP_SCROLL_Y_MAX = 1456;

// A map layer of 16x16-pixel chips and its scroll: the map pixel shown at the
// screen's top-left corner, also as whole cells and the pixels within a cell.
class CMapLayer {
public:
	CMapLayer() : nScrollX_(0), nScrollY_(0), nCellX_(0), nCellY_(0), nFineX_(0), nFineY_(0) {}

	// Clamped to 0..MAP_SCROLL_X_MAX x 0..MAP_SCROLL_Y_MAX, so the cells on
	// the screen always lie inside the grid.
	void SetScroll(int16_t x, int16_t y);
	int16_t GetScrollX() const { return nScrollX_; }
	int16_t GetScrollY() const { return nScrollY_; }
	int16_t GetScrollCellX() const { return nCellX_; }
	int16_t GetScrollCellY() const { return nCellY_; }
	int16_t GetScrollFineX() const { return nFineX_; }
	int16_t GetScrollFineY() const { return nFineY_; }

private:
	int16_t nScrollX_, nScrollY_;
	int16_t nCellX_, nCellY_;
	int16_t nFineX_, nFineY_;
};

// The base layer (collision), the top layer scrolled with it, and the overlay.
extern CMapLayer MapB;
extern CMapLayer MapT;
extern CMapLayer MapE;
