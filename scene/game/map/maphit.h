#pragma once

#include <cstdint>

// Collision with the map: probes of points against the hit shapes of the
// MapB chips, movement that slides around corners, conveyors, and the chips
// the hero can lift.

// Probe points of MapHitTest; a bit is set when that point is solid.
constexpr uint16_t MAPHIT_TOPLEFT = 0x1;
constexpr uint16_t MAPHIT_TOPRIGHT = 0x2;
constexpr uint16_t MAPHIT_TOP = 0x4;
constexpr uint16_t MAPHIT_BOTTOMRIGHT = 0x8;
constexpr uint16_t MAPHIT_BOTTOMLEFT = 0x10;
constexpr uint16_t MAPHIT_BOTTOM = 0x20;
constexpr uint16_t MAPHIT_RIGHT = 0x400;
constexpr uint16_t MAPHIT_LEFT = 0x800;
constexpr uint16_t MAPHIT_CENTER = 0x1000;

// Records kept of the last test.
constexpr int MAPPROBE_TOPLEFT = 0;
constexpr int MAPPROBE_TOPRIGHT = 1;
constexpr int MAPPROBE_BOTTOMRIGHT = 2;
constexpr int MAPPROBE_BOTTOMLEFT = 3;
constexpr int MAPPROBE_RIGHT = 4;
constexpr int MAPPROBE_LEFT = 5;
constexpr int MAPPROBE_CENTER = 6;
constexpr int MAPPROBE_MAX = 7;

// Positions moved against the map: 14 fraction bits.
constexpr int32_t MAPHIT_FIXED_ONE = 0x4000;

// One probed point.
struct CMapProbe {
	int32_t nChip;   // MapB chip of the cell, 0 outside the grid
	int32_t nCellX;  // px >> 4, py >> 4
	int32_t nCellY;
	int32_t nOffsetX;  // px & 15, py & 15
	int32_t nOffsetY;
};

// 1 when the rectangle's pixels (x .. x + w - 1, y .. y + h - 1) lie on the map's 1600 x 1600.
int IsRectInMap(int32_t x, int32_t y, int32_t w, int32_t h);
// Fills the record with the point's cell; 1 when the point is solid.
int ProbeMapPoint(CMapProbe* pProbe, int32_t px, int32_t py);
// The nine probes of the rectangle, right and bottom ones one pixel beyond
// it; 0, probing nothing, for a rectangle not wholly inside the map.
uint16_t MapHitTest(int32_t x, int32_t y, int32_t w, int32_t h);
// Record n (0..6) of the last test.
const CMapProbe* GetMapProbe(int n);
// 1 when MapHitTest finds a wall in the rectangle and no corner probe lies on
// a low chip: what flies (shots, thrown bombs) passes over low walls.
int IsFlightBlocked(int32_t x, int32_t y, int32_t w, int32_t h);
// Moves a 14-bit fixed-point position by the velocity, axis by axis, stopping
// at walls and sliding one pixel past lone corners; (ox, oy, w, h) is the
// rectangle relative to the position's pixel. 1 when the position changed.
int MoveWithMapHit(int32_t* pX, int32_t* pY, int32_t ox, int32_t oy, int32_t w, int32_t h, int32_t vx, int32_t vy);
// A quarter-pixel push for the conveyor bits of the chip under the object.
void MoveByConveyor(int32_t* pX, int32_t* pY, int32_t ox, int32_t oy, int32_t w, int32_t h, uint32_t nAttr);
// The MapB chip 16 pixels from the pixel in a 4-way direction, and its cell.
int32_t GetChipInDir(int32_t* pCellX, int32_t* pCellY, int32_t nDir, int32_t x, int32_t y);
// Chips 5, 6 and 7 can be lifted.
int IsLiftableChip(int32_t nChip);
// The kind of object a lifted chip becomes: 1 for chip 6, 2 for chip 7, else 0.
int LiftableChipKind(int32_t nChip);
// Takes a liftable chip out of the map (chip 1 left); chip 5 sometimes hides a big ant.
void LiftChip(int32_t nChip, int32_t nCellX, int32_t nCellY);
