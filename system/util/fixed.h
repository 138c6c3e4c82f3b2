#pragma once

#include <cstdint>

// Fixed point with 14 fraction bits: 0x4000 is 1.0. Angles are in degrees
// (a full turn is 360 * 0x4000).
constexpr int32_t FX_ONE = 0x4000;
constexpr int32_t FX_ERROR = INT32_MIN;
constexpr int FX_SIN_TABLE_SIZE = 451;  // whole degrees 0 to 450
constexpr int FX_TAN_TABLE_SIZE = 46;   // whole degrees 0 to 45

// sin(d) * 0x4000 rounded to the nearest integer; cosines read 90 entries on.
extern const int16_t gFxSinTable[FX_SIN_TABLE_SIZE];
// tan(d) * 0x4000 rounded down.
extern const int16_t gFxTanTable[FX_TAN_TABLE_SIZE];

struct FxVec3 {
	int32_t x, y, z;
};

// Truncated toward zero.
int32_t FxMul(int32_t a, int32_t b);
// Truncated toward zero; FX_ERROR when the quotient reaches 65536.0 or b is 0.
int32_t FxDiv(int32_t a, int32_t b);
// Rounded down; FX_ERROR for a negative a.
int32_t FxSqrt(int32_t a);
int32_t FxSin(int32_t nAngle);
int32_t FxCos(int32_t nAngle);
// For |t| up to 1.0, else FX_ERROR.
int32_t FxAtan(int32_t t);
// Whole degrees; FX_ERROR outside (-1.0, 1.0].
int32_t FxAcos(int32_t x);
// Whole degrees; FX_ERROR outside [-1.0, 1.0].
int32_t FxAsin(int32_t x);
// Angle of (x, y) counter-clockwise from +x, 0 up to 360 degrees.
int32_t FxAtan2(int32_t x, int32_t y);

FxVec3* FxVec3Set(FxVec3* pOut, int32_t x, int32_t y, int32_t z);
FxVec3* FxVec3Add(FxVec3* pOut, const FxVec3* a, const FxVec3* b);
FxVec3* FxVec3Sub(FxVec3* pOut, const FxVec3* a, const FxVec3* b);
FxVec3* FxVec3Scale(FxVec3* pOut, const FxVec3* v, int32_t s);
int32_t FxVec3Dot(const FxVec3* a, const FxVec3* b);
int32_t FxVec3LengthSq(const FxVec3* v);
FxVec3* FxVec3Cross(FxVec3* pOut, const FxVec3* a, const FxVec3* b);
int32_t FxVec3Length(const FxVec3* v);
int32_t FxVec3Distance(const FxVec3* a, const FxVec3* b);
// All three components become FX_ERROR when the length has no inverse.
FxVec3* FxVec3Normalize(FxVec3* v);
FxVec3* FxVec3Normalized(FxVec3* pOut, const FxVec3* v);
