/*
 * Turns the held pad, pairs of points and vectors into 4-way or 8-way directions, and converts,
 * reverses and applies them. Nothing is stored here; the pad readers ask gInputMap and the rest
 * works from arguments, tables or a random number. DIR_NONE survives the two opposite functions,
 * but Dir8ToVec and VecToDir8 turn it into down, so test for it before converting.
 */
#include "scene/game/map/direction.h"

#include <cmath>

#include "system/control/inputmap.h"
#include "system/gosservice/distance.h"
#include "system/random.h"

namespace {

// Sector bounds of DirFromPoints: 67.5 and 22.5 degrees.
constexpr double DIR_STEEP = 1.1775;
constexpr double DIR_FLAT = 0.3925;
constexpr double TURN_DEAD_ZONE = 0.2;

}  // namespace

int PadToDir8()
{
	const bool bUp = gInputMap.IsHoldUp(), bDown = gInputMap.IsHoldDown();
	const bool bLeft = gInputMap.IsHoldLeft(), bRight = gInputMap.IsHoldRight();
	if (bRight && bUp) return DIR8_RU;
	if (bRight && bDown) return DIR8_RD;
	if (bLeft && bUp) return DIR8_LU;
	if (bLeft && bDown) return DIR8_LD;
	if (bUp) return DIR8_U;
	if (bDown) return DIR8_D;
	if (bLeft) return DIR8_L;
	if (bRight) return DIR8_R;
	return DIR_NONE;
}

int PadToVec()
{
	// Vertical keys win here: right and up held together give up, whereas PadToDir8 followed by
	// Dir8ToVec gives right.
	if (gInputMap.IsHoldUp()) return DIRVEC_U;
	if (gInputMap.IsHoldDown()) return DIRVEC_D;
	if (gInputMap.IsHoldLeft()) return DIRVEC_L;
	if (gInputMap.IsHoldRight()) return DIRVEC_R;
	return DIR_NONE;
}

int Dir8ToVec(int nDir8)
{
	switch (nDir8) {
	case DIR8_R:
	case DIR8_RD:
	case DIR8_RU: return DIRVEC_R;
	case DIR8_LD:
	case DIR8_L:
	case DIR8_LU: return DIRVEC_L;
	case DIR8_U: return DIRVEC_U;
	default: return DIRVEC_D;
	}
}

int VecToDir8(int nVec)
{
	switch (nVec) {
	case DIRVEC_U: return DIR8_U;
	case DIRVEC_L: return DIR8_L;
	case DIRVEC_R: return DIR8_R;
	default: return DIR8_D;
	}
}

int Dir8Opposite(int nDir8)
{
	return nDir8 >= 0 && nDir8 < DIR8_MAX ? (nDir8 + 4) % DIR8_MAX : DIR_NONE;
}

int VecOpposite(int nVec)
{
	// Opposites differ in the lowest bit, so left 2 becomes right 3; the range test keeps -1 from
	// becoming -2.
	return nVec >= DIRVEC_D && nVec <= DIRVEC_R ? nVec ^ 1 : DIR_NONE;
}

const char* VecWord(int nVec)
{
	static const char* const WORDS[] = {"VEC_D", "VEC_U", "VEC_L", "VEC_R"};
	return nVec >= DIRVEC_D && nVec <= DIRVEC_R ? WORDS[nVec] : WORDS[DIRVEC_D];
}

int DirFromPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
	// Equal points give no number, and every comparison below fails.
	const float g = std::atan((float)((int64_t)y1 - y2) / (float)((int64_t)x1 - x2));
	// atan covers half a circle, so the order of the x values picks the half. Y grows downward:
	// (10, 0) seen from (0, 10) gives about -0.785, hence DIR8_RU. Equal x with different y gives
	// an infinite quotient, hence straight up or down.
	if (x1 >= x2) {
		if (g < -DIR_STEEP) return DIR8_U;
		if (g < -DIR_FLAT) return DIR8_RU;
		if (g < DIR_FLAT) return DIR8_R;
		if (g < DIR_STEEP) return DIR8_RD;
		return DIR8_D;
	}
	const float n = -g;
	if (n < -DIR_STEEP) return DIR8_U;
	if (n < -DIR_FLAT) return DIR8_LU;
	if (n < DIR_FLAT) return DIR8_L;
	if (n < DIR_STEEP) return DIR8_LD;
	return DIR8_D;
}

CVec2 RandomDirVector()
{
	const float a = gDirAngle[GetRandomN(DIR8_MAX)];
	return CVec2(std::cos(a), std::sin(a));
}

CVec2 Perpendicular(float x, float y)
{
	return CVec2(y, -x);
}

int TurnSide(const CVec2& cHeading, const CVec2& cTarget)
{
	// Heading (1, 0) and target (0, 1) give -1, so with y downward -1 means a target to the right
	// of the heading.
	const float q = Dot2(Perpendicular(cHeading.x, cHeading.y), cTarget);
	if (q < -TURN_DEAD_ZONE) return -1;
	if (q > TURN_DEAD_ZONE) return 1;
	return 0;
}

int IsSpanOverlap(int32_t a, int32_t la, int32_t b, int32_t lb)
{
	// The sums are 64-bit, so ends near the int32_t limits do not overflow. Spans 0 to 15 and 16
	// to 31 only adjoin: 16 <= 15 fails.
	return (int64_t)a <= (int64_t)b + lb - 1 && (int64_t)b <= (int64_t)a + la - 1;
}

int32_t DistanceBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
	return ApproxDistance(x1, y1, x2, y2);
}

void StepInDir(float* pX, float* pY, int32_t nDir, float fStep)
{
	switch (nDir) {
	case DIRVEC_D: *pY += fStep; break;
	case DIRVEC_U: *pY -= fStep; break;
	case DIRVEC_L: *pX -= fStep; break;
	case DIRVEC_R: *pX += fStep; break;
	default: break;
	}
}

float DirTurnSign(int32_t nDir)
{
	switch (nDir) {
	case DIRVEC_D:
	case DIRVEC_R: return 1.0f;
	case DIRVEC_U:
	case DIRVEC_L: return -1.0f;
	default: return 0.0f;
	}
}
