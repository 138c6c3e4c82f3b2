/*
 * Checks that the best level is one the processor has, and the highest of AVX-512 and AVX2 when
 * present.
 */
#include <gtest/gtest.h>

#include "libimgp/simdlevel.h"

namespace {

TEST(SimdLevelTest, TheBestLevelIsOneTheProcessorHas)
{
	EXPECT_TRUE(HasSimdLevel(SIMD_PLAIN));
	EXPECT_TRUE(HasSimdLevel(BestSimdLevel()));
	if (HasSimdLevel(SIMD_AVX512)) {
		EXPECT_EQ(BestSimdLevel(), SIMD_AVX512);
	} else if (HasSimdLevel(SIMD_AVX2)) {
		EXPECT_EQ(BestSimdLevel(), SIMD_AVX2);
	}
}

}  // namespace
