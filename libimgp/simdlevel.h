#pragma once

#include <cstdint>

// The widest vectors a pixel loop may use. Loops that come in a copy for
// each level give the same pixels at every level. SIMD_AVX512 is AVX-512
// with its byte and word operators, its 64-bit multiplies and conversions
// and its byte permutes (F, BW, DQ, VL, VBMI).
enum SimdLevel { SIMD_PLAIN, SIMD_AVX2, SIMD_AVX512 };

// Whether this processor runs the loops of the level.
bool HasSimdLevel(SimdLevel nLevel);
// The widest level this processor has, found out once.
SimdLevel BestSimdLevel();

// The mask of a run's first nLeft lanes of N, all N from N on: the last
// step of a loop that masks off the lanes past its run.
template <unsigned N>
constexpr uint32_t FirstLanes(uint32_t nLeft)
{
	return nLeft >= N ? (1u << N) - 1 : (1u << nLeft) - 1;
}
