#pragma once

#include <cstdint>

#include "system/sprite/mapscroll.h"

constexpr int16_t MAP_SCROLL_X_MAX = 1424;
constexpr int16_t MAP_SCROLL_Y_MAX = 1456;
constexpr int MAP_CELL_NUM = 100;                        // cells on each axis
constexpr int MAP_CHIP_SZ = 16;                          // pixels of a chip's side
constexpr int MAP_LAYER_SZ = MAP_CELL_NUM * MAP_CELL_NUM;  // bytes of a layer file
constexpr int MAP_VIEW_COLUMNS = 11;                     // cells the screen can touch
constexpr int MAP_VIEW_ROWS = 9;

// Cell (x, y) lies on the grid.
constexpr bool IsCellInGrid(int x, int y)
{
	return x >= 0 && x < MAP_CELL_NUM && y >= 0 && y < MAP_CELL_NUM;
}

// A map layer of 16x16-pixel chips and its scroll: the map pixel shown at the
// screen's top-left corner, also as whole cells and the pixels within a cell.
// The chip of cell (x, y) is byte x * 100 + y, as in the layer files.
class CMapLayer {
public:
	// A layer given a map scroll sets it with its own.
	explicit CMapLayer(CMapScroll* pShown = nullptr)
		: nScrollX_(0), nScrollY_(0), nCellX_(0), nCellY_(0), nFineX_(0), nFineY_(0), pShown_(pShown), nChip_{}
	{
	}

	// Clamped to 0..MAP_SCROLL_X_MAX x 0..MAP_SCROLL_Y_MAX, so the cells on
	// the screen always lie inside the grid.
	void SetScroll(int16_t x, int16_t y);
	int16_t GetScrollX() const { return nScrollX_; }
	int16_t GetScrollY() const { return nScrollY_; }
	int16_t GetScrollCellX() const { return nCellX_; }
	int16_t GetScrollCellY() const { return nCellY_; }
	int16_t GetScrollFineX() const { return nFineX_; }
	int16_t GetScrollFineY() const { return nFineY_; }

	// fCell (chip, column and row on the screen, this layer) for the 11 x 9
	// cells from the scroll cell, row by row.
	template <class F>
	void ForEachVisible(F fCell)
	{
		for (int nRow = 0; nRow < MAP_VIEW_ROWS; ++nRow)
			for (int nColumn = 0; nColumn < MAP_VIEW_COLUMNS; ++nColumn)
				fCell(GetChip(nCellX_ + nColumn, nCellY_ + nRow), nColumn, nRow, this);
	}
	// 0 outside the grid.
	uint8_t GetChip(int x, int y) const { return IsCellInGrid(x, y) ? nChip_[x * MAP_CELL_NUM + y] : 0; }
	// Ignored outside the grid.
	void SetChip(uint8_t nChip, int x, int y);
	void Clear();
	// 1 after reading the named layer file; 0, the chips unchanged, for no
	// name or a file that cannot be read or is not of MAP_LAYER_SZ bytes.
	int Load(const char* pName);
	// 1 after replacing the layer file whole; 0 for no name or a file that cannot be written.
	int Save(const char* pName) const;

private:
	int16_t nScrollX_, nScrollY_;
	int16_t nCellX_, nCellY_;
	int16_t nFineX_, nFineY_;
	CMapScroll* pShown_;
	uint8_t nChip_[MAP_LAYER_SZ];
};

// The base layer (collision), whose scroll is the map scroll the sprites are
// drawn with, the top layer scrolled with it, and the overlay.
extern CMapLayer MapB;
extern CMapLayer MapT;
extern CMapLayer MapE;
