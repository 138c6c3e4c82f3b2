/*
 * Checks arithmetic on 32-bit numbers with 14 fractional bits, in which 16384 stands for 1, and
 * angles in degrees in the same format. The sine and tangent tables are held against long double
 * values first, because later tests build their expected results from table entries. Exact cases
 * pin down the rounding and the limits, and sweeps compare with the standard library within a
 * tolerance. Results that can't be given come back as FX_ERROR.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "system/util/fixed.h"

namespace {
constexpr int32_t DEG = FX_ONE;  // one degree as an angle
constexpr long double PI_L = std::numbers::pi_v<long double>;

// Reads a fixed-point number as a real one: 8192 gives 0.5, and as an angle half a degree.
double ToDouble(int32_t n)
{
	return n / 16384.0;
}
}

TEST(FixedTables, SineIsRoundedToNearest)
{
	for (int d = 0; d < FX_SIN_TABLE_SIZE; d++) {
		long double v = sinl(d * PI_L / 180) * 16384;
		// Rounded to nearest means at most half a unit away from the true value.
		EXPECT_LE(fabsl(gFxSinTable[d] - v), 0.5L) << d;
	}
	EXPECT_EQ(gFxSinTable[30], 8192);
	EXPECT_EQ(gFxSinTable[90], 16384);
	EXPECT_EQ(gFxSinTable[270], -16384);
	// 450 is 360 + 90, so the table runs on past a full turn and repeats.
	EXPECT_EQ(gFxSinTable[450], 16384);
}

TEST(FixedTables, TangentIsRoundedDown)
{
	for (int d = 1; d < FX_TAN_TABLE_SIZE - 1; d++) {
		long double v = tanl(d * PI_L / 180) * 16384;
		// Together the two checks say entry <= v < entry + 1, which is rounding down.
		EXPECT_LE(gFxTanTable[d], v) << d;
		EXPECT_GT(gFxTanTable[d] + 1, v) << d;
	}
	EXPECT_EQ(gFxTanTable[0], 0);
	EXPECT_EQ(gFxTanTable[45], 16384);
}

TEST(Fixed, MulTruncatesTowardZero)
{
	struct Case {
		int32_t a, b, nExpected;
	};
	// The product is divided by 16384: 0x6000 * 0x6000 is 1.5 * 1.5 and gives 2.25, or 0x9000. -3
	// * 0x2000 is -1.5 units and gives -1. The cases at the ends of the range need a product wider
	// than 32 bits.
	const Case cases[] = {
		{0x8000, 0x8000, 0x10000},
		{-0x8000, 0x8000, -0x10000},
		{0x6000, 0x6000, 0x9000},
		{1, 1, 0},
		{-1, 1, 0},   // not -1 as an arithmetic shift would give
		{-3, 0x2000, -1},
		{0x7FFFFFFF, FX_ONE, 0x7FFFFFFF},
		{INT32_MIN, FX_ONE, INT32_MIN},
	};
	for (const Case& c : cases) EXPECT_EQ(FxMul(c.a, c.b), c.nExpected) << c.a << " * " << c.b;
}

TEST(Fixed, Div)
{
	struct Case {
		int32_t a, b, nExpected;
	};
	// The dividend is scaled by 16384 first: 0xFFFF / 1 gives 0x3FFFC000, which still fits, while
	// 0x10000 / 1 would give 0x40000000 and is an error. 1 / -3 is -5461.3 units and gives
	// -0x1555, truncated toward zero.
	const Case cases[] = {
		{0x4000, 0x8000, 0x2000},
		{-0x4000, 0x8000, -0x2000},
		{0x4000, -0xC000, -0x1555},
		{0x4000, 3, 0x5555555},
		{0x3FFFFFFF, FX_ONE, 0x3FFFFFFF},
		{0x40000000, FX_ONE, FX_ERROR},  // the quotient needs bit 30
		{0x10000, 1, FX_ERROR},
		{0xFFFF, 1, 0x3FFFC000},
		{0x4000, 0, FX_ERROR},
		{0, 0x4000, 0},
	};
	for (const Case& c : cases) EXPECT_EQ(FxDiv(c.a, c.b), c.nExpected) << c.a << " / " << c.b;
}

TEST(Fixed, SqrtRoundsDown)
{
	struct Case {
		int32_t a, nExpected;
	};
	// The result is the whole root of a * 16384: for 1 that is the root of 16384, exactly 128, and
	// for 3 the root of 49152, 221.7, which gives 221.
	const Case cases[] = {
		{0x10000, 0x8000}, {0, 0}, {FX_ONE, FX_ONE}, {0x8000, 23170}, {1, 128}, {3, 221}, {0x7FFFFFFF, 5931641}, {-FX_ONE, FX_ERROR},
	};
	for (const Case& c : cases) EXPECT_EQ(FxSqrt(c.a), c.nExpected) << c.a;
	for (int32_t a = 0; a < 200000; a += 97) {
		int64_t r = FxSqrt(a);
		// Widened before the shift, since values near 200000 times 16384 no longer fit in 32 bits.
		int64_t x = int64_t(a) << 14;
		ASSERT_LE(r * r, x) << a;
		ASSERT_GT((r + 1) * (r + 1), x) << a;
	}
}

TEST(Fixed, SinAndCos)
{
	EXPECT_EQ(FxSin(30 * DEG), 8192);
	EXPECT_EQ(FxSin(90 * DEG), 16384);
	EXPECT_EQ(FxSin(-90 * DEG), -16384);
	EXPECT_EQ(FxSin(390 * DEG), 8192);
	EXPECT_EQ(FxSin(-330 * DEG), 8192);
	EXPECT_EQ(FxSin(360 * DEG), 0);
	EXPECT_EQ(FxCos(0), 16384);
	EXPECT_EQ(FxCos(60 * DEG), 8192);
	EXPECT_EQ(FxCos(360 * DEG), 16384);
	EXPECT_EQ(FxCos(720 * DEG), 16384);
	EXPECT_EQ(FxCos(180 * DEG), -16384);
	// Half a degree interpolates between the entries, truncated toward zero.
	EXPECT_EQ(FxSin(DEG / 2), 143);
	// The entries for 30 and 31 degrees are 8192 and 8438, so the sine halfway between is 8192 +
	// 246 / 2 = 8315.
	EXPECT_EQ(FxSin(30 * DEG + DEG / 2), 8192 + (gFxSinTable[31] - 8192) / 2);
	EXPECT_EQ(FxSin(-DEG / 2), -143);
	EXPECT_EQ(FxCos(359 * DEG + DEG / 2), 16384 - (16384 - 16382) / 2);
	for (int32_t a = -720 * DEG; a <= 720 * DEG; a += 12345)
		ASSERT_NEAR(ToDouble(FxSin(a)), std::sin(ToDouble(a) * std::numbers::pi / 180), 1e-3) << a;
	// The largest angles are about 131072 degrees either way; bringing them into one turn must not
	// overflow.
	EXPECT_NEAR(ToDouble(FxSin(INT32_MAX)), std::sin(ToDouble(INT32_MAX) * std::numbers::pi / 180), 1e-3);
	EXPECT_NEAR(ToDouble(FxCos(INT32_MIN)), std::cos(ToDouble(INT32_MIN) * std::numbers::pi / 180), 1e-3);
}

TEST(Fixed, Atan)
{
	EXPECT_EQ(FxAtan(0), 0);
	EXPECT_EQ(FxAtan(FX_ONE), 45 * DEG);
	EXPECT_EQ(FxAtan(-FX_ONE), -45 * DEG);
	EXPECT_EQ(FxAtan(gFxTanTable[20]), 20 * DEG);
	// A tangent midway between two entries gives the angle midway between their degrees, here
	// 20.5.
	EXPECT_EQ(FxAtan((gFxTanTable[20] + gFxTanTable[21]) / 2), 20 * DEG + DEG / 2);
	// Only tangents from -1 to 1 are accepted; one unit more is already an error.
	EXPECT_EQ(FxAtan(FX_ONE + 1), FX_ERROR);
	EXPECT_EQ(FxAtan(INT32_MIN), FX_ERROR);
	for (int32_t t = -FX_ONE; t <= FX_ONE; t += 37)
		ASSERT_NEAR(ToDouble(FxAtan(t)), std::atan(ToDouble(t)) * 180 / std::numbers::pi, 0.02) << t;
}

TEST(Fixed, AcosAndAsinInWholeDegrees)
{
	struct Case {
		int32_t x, nAcos, nAsin;
	};
	// Whole degrees are rounded down, not toward zero: 8000 is 0.488, whose arc cosine of 60.8
	// gives 60, while -8000 has an arc sine of -29.2, which gives -30.
	const Case cases[] = {
		{FX_ONE, 0, 90 * DEG},
		{-FX_ONE, FX_ERROR, -90 * DEG},
		{0, 90 * DEG, 0},
		{8192, 60 * DEG, 30 * DEG},
		{-8192, 120 * DEG, -30 * DEG},
		{8000, 60 * DEG, 29 * DEG},
		{-8000, 119 * DEG, -30 * DEG},
		{FX_ONE + 1, FX_ERROR, FX_ERROR},
		{-FX_ONE - 1, FX_ERROR, FX_ERROR},
		{INT32_MIN, FX_ERROR, FX_ERROR},
	};
	for (const Case& c : cases) {
		EXPECT_EQ(FxAcos(c.x), c.nAcos) << c.x;
		EXPECT_EQ(FxAsin(c.x), c.nAsin) << c.x;
	}
}

TEST(Fixed, Atan2CountsFromPositiveX)
{
	struct Case {
		int32_t x, y;
		double fDegrees;
	};
	// The arguments are x and then y, the reverse of std::atan2, and angles run up through 270
	// instead of turning negative. The origin gives 180.
	const Case cases[] = {
		{0, 0x4000, 90}, {0x4000, 0, 0}, {-0x4000, 0, 180}, {0, 0, 180}, {0, -0x4000, 270},
		{0x4000, 0x4000, 45}, {-0x4000, 0x4000, 135}, {-0x4000, -0x4000, 225}, {0x4000, -0x4000, 315},
		{0x8000, 0x4000, 26.565}, {-0x8000, 0x4000, 153.435}, {0x8000, -0x4000, 333.435}, {0x4000, 0x8000, 63.435},
		{0x4000, -0x8000, 296.565},
	};
	for (const Case& c : cases) EXPECT_NEAR(ToDouble(FxAtan2(c.x, c.y)), c.fDegrees, 0.02) << c.x << "," << c.y;
	EXPECT_EQ(FxAtan2(0, 0x4000), 90 * DEG);
}

TEST(FixedVec3, ComponentWise)
{
	FxVec3 a, b, r;
	FxVec3Set(&a, FX_ONE, 2 * FX_ONE, 3 * FX_ONE);
	FxVec3Set(&b, 4 * FX_ONE, -5 * FX_ONE, 6 * FX_ONE);
	FxVec3Add(&r, &a, &b);
	EXPECT_EQ(r.x, 5 * FX_ONE);
	EXPECT_EQ(r.y, -3 * FX_ONE);
	EXPECT_EQ(r.z, 9 * FX_ONE);
	FxVec3Sub(&r, &a, &b);
	EXPECT_EQ(r.x, -3 * FX_ONE);
	EXPECT_EQ(r.y, 7 * FX_ONE);
	EXPECT_EQ(r.z, -3 * FX_ONE);
	FxVec3Scale(&r, &a, FX_ONE / 2);
	EXPECT_EQ(r.x, FX_ONE / 2);
	EXPECT_EQ(r.z, 3 * FX_ONE / 2);
	EXPECT_EQ(FxVec3Dot(&a, &b), 12 * FX_ONE);
	EXPECT_EQ(FxVec3LengthSq(&a), 14 * FX_ONE);
	// The result goes into an operand, so the function may not read a.x after writing it: y is 3 *
	// 4 - 1 * 6 = 6 and still needs the old x of 1.
	FxVec3Cross(&a, &a, &b);
	EXPECT_EQ(a.x, 27 * FX_ONE);
	EXPECT_EQ(a.y, 6 * FX_ONE);
	EXPECT_EQ(a.z, -13 * FX_ONE);
}

TEST(FixedVec3, LengthAndNormalize)
{
	FxVec3 v, n, o;
	FxVec3Set(&v, 3 * FX_ONE, 0, 4 * FX_ONE);
	EXPECT_EQ(FxVec3Length(&v), 5 * FX_ONE);
	FxVec3Set(&o, 0, 0, 0);
	EXPECT_EQ(FxVec3Distance(&v, &o), 5 * FX_ONE);
	FxVec3Normalized(&n, &v);
	EXPECT_EQ(v.x, 3 * FX_ONE);
	EXPECT_NEAR(ToDouble(n.x), 0.6, 1e-3);
	EXPECT_EQ(n.y, 0);
	EXPECT_NEAR(ToDouble(n.z), 0.8, 1e-3);
	FxVec3Normalize(&v);
	EXPECT_EQ(v.x, n.x);
	EXPECT_EQ(v.z, n.z);
	// A zero vector has no direction, so each component becomes FX_ERROR, which a caller has to
	// look for.
	FxVec3Normalize(&o);
	EXPECT_EQ(o.x, FX_ERROR);
	EXPECT_EQ(o.y, FX_ERROR);
	EXPECT_EQ(o.z, FX_ERROR);
}
