// Edge coverage for AFL++ from g++'s -fsanitize-coverage=trace-pc: every
// call site is hashed into the fuzzer's map together with the one before it,
// as AFL's own instrumentation does with its block numbers.

#include <cstdint>

extern "C" uint8_t* __afl_area_ptr;

namespace {
constexpr uintptr_t AFL_MAP_MASK = 0xFFFF;  // the default map of 64 KiB
thread_local uintptr_t tnPrevious = 0;
}

extern "C" __attribute__((no_sanitize_coverage, no_sanitize("address", "undefined"))) void
__sanitizer_cov_trace_pc()
{
	const uintptr_t nPc = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
	const uintptr_t nBlock = ((nPc ^ (nPc >> 16)) * 0x9E3779B1u >> 8) & AFL_MAP_MASK;
	++__afl_area_ptr[nBlock ^ tnPrevious];
	tnPrevious = nBlock >> 1;
}
