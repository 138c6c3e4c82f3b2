/*
 * Fills, at compile time, the reciprocal table for divisors 1 to 1023; entry 0 stays 0, as 0 has
 * no reciprocal.
 */
#include "libimgp/exactdivide.h"

namespace {

constexpr std::array<uint64_t, EXACT_DIVISOR_TABLED> MakeReciprocals()
{
	std::array<uint64_t, EXACT_DIVISOR_TABLED> table{};
	for (uint32_t d = 1; d < EXACT_DIVISOR_TABLED; ++d) table[d] = ExactReciprocal(d);
	return table;
}

}  // namespace

constinit const std::array<uint64_t, EXACT_DIVISOR_TABLED> EXACT_RECIPROCALS = MakeReciprocals();
