#pragma once

#include <array>
#include <cstdint>

// Truncating division, as '/' gives it, of a numerator below 2^34 in
// magnitude by a divisor from 1 to 2^17, done as a multiply by the
// divisor's reciprocal: with m = ceil(2^51 / d), m d - 2^51 is below d, so
// n m / 2^51 is off n / d by less than 1 / d and has the same whole part.
constexpr int EXACT_DIVIDE_SHIFT = 51;
// Divisors below this take their reciprocal from a table; the larger ones,
// which only geometry far off the screen gives, cost a division when made.
constexpr uint32_t EXACT_DIVISOR_TABLED = 1024;
extern const std::array<uint64_t, EXACT_DIVISOR_TABLED> EXACT_RECIPROCALS;

constexpr uint64_t ExactReciprocal(uint64_t nDivisor)
{
	return ((1ull << EXACT_DIVIDE_SHIFT) + nDivisor - 1) / nDivisor;
}

class CExactDivisor {
public:
	explicit CExactDivisor(uint32_t nDivisor)
		: nMagic_(nDivisor < EXACT_DIVISOR_TABLED ? EXACT_RECIPROCALS[nDivisor] : ExactReciprocal(nDivisor))
	{
	}
	// The sign is taken off and put back by masks, not branches: it is as
	// good as random.
	int64_t Divide(int64_t n) const
	{
		const uint64_t nSign = (uint64_t)(n >> 63);
		const uint64_t a = ((uint64_t)n ^ nSign) - nSign;
		const uint64_t q = (uint64_t)(((unsigned __int128)a * nMagic_) >> EXACT_DIVIDE_SHIFT);
		return (int64_t)((q ^ nSign) - nSign);
	}

private:
	uint64_t nMagic_;
};
