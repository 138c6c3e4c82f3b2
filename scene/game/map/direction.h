#pragma once

#include <cstdint>

#include "system/gosservice/dirtables.h"
#include "system/sprite/mat33.h"

// Directions. 4-way: 0 down, 1 up, 2 left, 3 right ("VEC_D" .. "VEC_R");
// 8-way as the kernel's direction tables number them; -1 none.

constexpr int DIR_NONE = -1;
constexpr int DIRVEC_D = 0;
constexpr int DIRVEC_U = 1;
constexpr int DIRVEC_L = 2;
constexpr int DIRVEC_R = 3;

// The held pad as an 8-way or a 4-way direction, or -1.
int PadToDir8();
int PadToVec();
int Dir8ToVec(int nDir8);
int VecToDir8(int nVec);
int Dir8Opposite(int nDir8);
int VecOpposite(int nVec);
// (x, y) moved by fStep in a 4-way direction; any other direction stays.
void StepInDir(float* pX, float* pY, int32_t nDir, float fStep);
// The sign a turn has in a 4-way direction: +1 down and right, -1 up and left, 0 none.
float DirTurnSign(int32_t nDir);
// The script word of a 4-way direction; "VEC_D" for any other value.
const char* VecWord(int nVec);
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
