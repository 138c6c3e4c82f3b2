/*
 * Asks the processor which vector extensions it has and picks the widest level whose loops it can
 * run.
 */
#include "libimgp/simdlevel.h"

bool HasSimdLevel(SimdLevel nLevel)
{
#if defined(__x86_64__)
	__builtin_cpu_init();
	if (nLevel == SIMD_AVX2) return __builtin_cpu_supports("avx2");
	if (nLevel == SIMD_AVX512)
		return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
			__builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
#endif
	return nLevel == SIMD_PLAIN;
}

SimdLevel BestSimdLevel()
{
	// The static is initialised once, even when threads race to the first call.
	static const SimdLevel nBest = [] {
		if (HasSimdLevel(SIMD_AVX512)) return SIMD_AVX512;
		if (HasSimdLevel(SIMD_AVX2)) return SIMD_AVX2;
		return SIMD_PLAIN;
	}();
	return nBest;
}
