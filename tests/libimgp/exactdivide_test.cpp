#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "libimgp/exactdivide.h"

namespace {

// The quotients are those of '/' over the whole range: numerators up to
// 2^34 in magnitude of either sign, every divisor of the table, and divisors
// beyond it up to 2^17, the multiples of the divisor and their neighbours
// (where a reciprocal a little too small or large would show first).
TEST(ExactDivide, GivesTheQuotientOfTruncatingDivision)
{
	constexpr int64_t TOP = (int64_t)1 << 34;
	for (uint32_t d = 1; d <= (1u << 17); d = d < 2 * EXACT_DIVISOR_TABLED ? d + 1 : d * 3 / 2 + 1) {
		const CExactDivisor divisor(d);
		const int64_t nLastMultiple = (TOP - 1) / d * d;
		for (int64_t nBase : {(int64_t)0, (int64_t)d, (int64_t)d * 1000, nLastMultiple / 2 / d * d, nLastMultiple})
			for (int64_t n : {nBase - 1, nBase, nBase + 1, nBase + d - 1}) {
				if (n < 0 || n >= TOP) continue;
				ASSERT_EQ(divisor.Divide(n), n / (int64_t)d) << n << " / " << d;
				ASSERT_EQ(divisor.Divide(-n), -n / (int64_t)d) << -n << " / " << d;
			}
	}
	EXPECT_EQ(CExactDivisor(1u << 17).Divide(TOP - 1), (TOP - 1) >> 17);
	EXPECT_EQ(CExactDivisor(3).Divide(-7), -2);
}

}  // namespace
