/*
 * Does 14-bit fixed-point arithmetic, table-based trigonometry in degrees and vector maths on
 * integers alone. Products, quotients and roots are worked out on 64-bit magnitudes, and the sign
 * is put back last. Failures travel as FX_ERROR, which is an ordinary int32_t to the next
 * function, so callers have to test for it before calculating on.
 */
#include "system/util/fixed.h"

namespace {
constexpr int FX_SHIFT = 14;
constexpr int32_t FX_FULL_TURN = 360 * FX_ONE;
constexpr int64_t FX_DIV_LIMIT = int64_t(1) << 30;

// Widens before negating, because INT32_MIN has no positive counterpart in 32 bits.
uint64_t Magnitude(int32_t a)
{
	return a < 0 ? uint64_t(-int64_t(a)) : uint64_t(a);
}

int32_t WithSign(uint64_t nMagnitude, bool bNegative)
{
	int64_t n = int64_t(nMagnitude);
	return int32_t(bNegative ? -n : n);
}

// Entry at nOffset + whole degrees, interpolated toward the next by the fraction.
int32_t SineAt(int32_t nAngle, int nOffset)
{
	// [0, 360) rather than [0, 360]: the same values, and the cosine of 360
	// degrees would otherwise read one entry past the table.
	while (nAngle < 0) nAngle += FX_FULL_TURN;
	while (nAngle >= FX_FULL_TURN) nAngle -= FX_FULL_TURN;
	// For 30.5 degrees i is 30 and the fraction 0x2000, so the result lies halfway between entries
	// 30 and 31. With the cosine's offset, i + 1 reaches at most 359 + 90 + 1 = 450, the last
	// entry.
	int i = (nAngle >> FX_SHIFT) + nOffset;
	int32_t nLow = gFxSinTable[i];
	return nLow + FxMul(gFxSinTable[i + 1] - nLow, nAngle & (FX_ONE - 1));
}

// The last index in lo..hi whose entry times nDir is at most x times nDir;
// entries are monotonic in nDir and entry lo qualifies.
int SearchTable(const int16_t* pTable, int lo, int hi, int64_t x, int nDir)
{
	while (lo < hi) {
		// Rounded up, since with hi = lo + 1 a mid equal to lo would never narrow the range.
		int mid = (lo + hi + 1) / 2;
		if (pTable[mid] * nDir <= x * nDir) lo = mid;
		else hi = mid - 1;
	}
	return lo;
}
}

int32_t FxMul(int32_t a, int32_t b)
{
	// Shifting the magnitude truncates toward zero: -1 times 0x2000 gives 0, where shifting the
	// signed product would give -1.
	return WithSign((Magnitude(a) * Magnitude(b)) >> FX_SHIFT, (a < 0) != (b < 0));
}

int32_t FxDiv(int32_t a, int32_t b)
{
	if (b == 0) return FX_ERROR;
	uint64_t q = (Magnitude(a) << FX_SHIFT) / Magnitude(b);
	if (q >= uint64_t(FX_DIV_LIMIT)) return FX_ERROR;
	return WithSign(q, (a < 0) != (b < 0));
}

int32_t FxSqrt(int32_t a)
{
	if (a < 0) return FX_ERROR;
	// The extra 14 bits keep the root in fixed point: 4.0 is 0x10000, becomes 2^30 here, and its
	// root 2^15 is 2.0. The loop below settles one result bit per round.
	uint64_t x = uint64_t(a) << FX_SHIFT;
	uint64_t nRoot = 0;
	uint64_t nBit = uint64_t(1) << 44;  // the highest power of 4 below 2^45
	while (nBit > x) nBit >>= 2;
	while (nBit) {
		if (x >= nRoot + nBit) {
			x -= nRoot + nBit;
			nRoot = (nRoot >> 1) + nBit;
		} else {
			nRoot >>= 1;
		}
		nBit >>= 2;
	}
	return int32_t(nRoot);
}

int32_t FxSin(int32_t nAngle)
{
	return SineAt(nAngle, 0);
}

int32_t FxCos(int32_t nAngle)
{
	return SineAt(nAngle, 90);
}

int32_t FxAtan(int32_t t)
{
	uint64_t m = Magnitude(t);
	if (m > uint64_t(FX_ONE)) return FX_ERROR;
	// The search ends at 44 so that entry d + 1 exists. For 1.0, d is 44 and the interpolated
	// fraction is a full 1.0, which gives 45 degrees.
	int d = SearchTable(gFxTanTable, 0, FX_TAN_TABLE_SIZE - 2, int64_t(m), 1);
	int32_t nLow = gFxTanTable[d];
	int32_t nAngle = d * FX_ONE + FxDiv(int32_t(m) - nLow, gFxTanTable[d + 1] - nLow);
	return t < 0 ? -nAngle : nAngle;
}

int32_t FxAcos(int32_t x)
{
	if (gFxSinTable[90] < x) return FX_ERROR;
	// The sine falls from 90 to 270 degrees, hence direction -1. For 0.5 the search stops at 150,
	// and 150 - 90 is 60 degrees.
	int d = SearchTable(gFxSinTable, 90, 270, x, -1);
	if (d == 270) return FX_ERROR;
	return (d - 90) * FX_ONE;
}

int32_t FxAsin(int32_t x)
{
	if (x == FX_ONE) return 90 * FX_ONE;
	if (x == -FX_ONE) return -90 * FX_ONE;
	if (x < gFxSinTable[270]) return FX_ERROR;
	// The sine rises from 270 to 450 degrees, a full turn above -90 to 90: 0.5 is found at 390 and
	// gives 30.
	int d = SearchTable(gFxSinTable, 270, 450, x, 1);
	if (d == 450) return FX_ERROR;
	return (d - 360) * FX_ONE;
}

int32_t FxAtan2(int32_t x, int32_t y)
{
	if (y == 0) return x > 0 ? 0 : 180 * FX_ONE;
	// The smaller magnitude is divided by the larger, which keeps the quotient within FxAtan's
	// range. Equal ones take the last line: (1, 1) gives 90 - 45 = 45 degrees.
	if (Magnitude(x) > Magnitude(y)) {
		int32_t nAngle = FxAtan(FxDiv(y, x));
		if (x > 0 && y < 0) nAngle += 360 * FX_ONE;
		else if (x <= 0) nAngle += 180 * FX_ONE;
		return nAngle;
	}
	return (y > 0 ? 90 : 270) * FX_ONE - FxAtan(FxDiv(x, y));
}

FxVec3* FxVec3Set(FxVec3* pOut, int32_t x, int32_t y, int32_t z)
{
	*pOut = FxVec3{x, y, z};
	return pOut;
}

// Sums wrap around like the 32-bit words they are.
FxVec3* FxVec3Add(FxVec3* pOut, const FxVec3* a, const FxVec3* b)
{
	return FxVec3Set(pOut, int32_t(int64_t(a->x) + b->x), int32_t(int64_t(a->y) + b->y), int32_t(int64_t(a->z) + b->z));
}

FxVec3* FxVec3Sub(FxVec3* pOut, const FxVec3* a, const FxVec3* b)
{
	return FxVec3Set(pOut, int32_t(int64_t(a->x) - b->x), int32_t(int64_t(a->y) - b->y), int32_t(int64_t(a->z) - b->z));
}

FxVec3* FxVec3Scale(FxVec3* pOut, const FxVec3* v, int32_t s)
{
	return FxVec3Set(pOut, FxMul(v->x, s), FxMul(v->y, s), FxMul(v->z, s));
}

int32_t FxVec3Dot(const FxVec3* a, const FxVec3* b)
{
	return int32_t(int64_t(FxMul(a->x, b->x)) + FxMul(a->y, b->y) + FxMul(a->z, b->z));
}

int32_t FxVec3LengthSq(const FxVec3* v)
{
	return FxVec3Dot(v, v);
}

FxVec3* FxVec3Cross(FxVec3* pOut, const FxVec3* a, const FxVec3* b)
{
	return FxVec3Set(pOut, int32_t(int64_t(FxMul(a->y, b->z)) - FxMul(a->z, b->y)),
		int32_t(int64_t(FxMul(a->z, b->x)) - FxMul(a->x, b->z)),
		int32_t(int64_t(FxMul(a->x, b->y)) - FxMul(a->y, b->x)));
}

int32_t FxVec3Length(const FxVec3* v)
{
	// A squared sum that wraps to a negative number comes back as FX_ERROR.
	return FxSqrt(FxVec3LengthSq(v));
}

int32_t FxVec3Distance(const FxVec3* a, const FxVec3* b)
{
	FxVec3 d;
	return FxVec3Length(FxVec3Sub(&d, a, b));
}

FxVec3* FxVec3Normalize(FxVec3* v)
{
	int32_t nLength = FxVec3Length(v);
	// FX_ERROR is tested first because dividing by it would give 0, not an error. A length of 0
	// fails in FxDiv; that includes vectors with no component beyond 127 in magnitude, as 127 *
	// 127 >> 14 is 0.
	int32_t nInverse = nLength == FX_ERROR ? FX_ERROR : FxDiv(FX_ONE, nLength);
	if (nInverse == FX_ERROR) return FxVec3Set(v, FX_ERROR, FX_ERROR, FX_ERROR);
	return FxVec3Scale(v, v, nInverse);
}

FxVec3* FxVec3Normalized(FxVec3* pOut, const FxVec3* v)
{
	*pOut = *v;
	return FxVec3Normalize(pOut);
}
