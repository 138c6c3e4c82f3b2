#pragma once

#include <cstdint>

#include "system/sprite/mat33.h"

// Directions. 4-way: 0 down, 1 up, 2 left, 3 right ("VEC_D" .. "VEC_R");
// 8-way: 0 right, then clockwise on screen to 7 up-right ("IVAL_R" .. "IVAL_RU");
// -1 none.

constexpr int DIR_NONE = -1;
constexpr int DIRVEC_D = 0;
constexpr int DIRVEC_U = 1;
constexpr int DIRVEC_L = 2;
constexpr int DIRVEC_R = 3;
constexpr int DIR8_R = 0;
constexpr int DIR8_RD = 1;
constexpr int DIR8_D = 2;
constexpr int DIR8_LD = 3;
constexpr int DIR8_L = 4;
constexpr int DIR8_LU = 5;
constexpr int DIR8_U = 6;
constexpr int DIR8_RU = 7;
constexpr int DIR8_MAX = 8;

// One step of a direction table: pixels per frame in 14-bit fixed point.
struct CDirStep {
	int32_t dx;
	int32_t dy;
};

// Angle of each 8-way direction, and the steps of 0.25, 0.4, 0.65, 0.9, 1.2
// and 1.7 pixels per frame; filled by InitDirTables at start-up.
extern float gDirAngle[DIR8_MAX];
extern CDirStep gDirStep025[DIR8_MAX];
extern CDirStep gDirStep040[DIR8_MAX];
extern CDirStep gDirStep065[DIR8_MAX];
extern CDirStep gDirStep090[DIR8_MAX];
extern CDirStep gDirStep120[DIR8_MAX];
extern CDirStep gDirStep170[DIR8_MAX];
void InitDirTables();

// The held pad as an 8-way or a 4-way direction, or -1.
int PadToDir8();
int PadToVec();
int Dir8ToVec(int nDir8);
int VecToDir8(int nVec);
int Dir8Opposite(int nDir8);
int VecOpposite(int nVec);
// The 8-way direction in which (x1, y1) lies seen from (x2, y2).
int DirFromPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The unit vector of a random 8-way direction.
CVec2 RandomDirVector();
// (y, -x).
CVec2 Perpendicular(float x, float y);
// -1 or 1 by the side of the heading the target lies on, 0 nearly ahead or behind.
int TurnSide(const CVec2& cHeading, const CVec2& cTarget);
// 1 when a .. a + la - 1 and b .. b + lb - 1 share a value.
int IsSpanOverlap(int32_t a, int32_t la, int32_t b, int32_t lb);
// The octagonal distance of the points.
int32_t DistanceBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
