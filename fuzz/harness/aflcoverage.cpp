// Edge coverage for AFL++ from g++'s -fsanitize-coverage=trace-pc: every
// call site is hashed into the fuzzer's map together with the one before it,
// as AFL's own instrumentation does with its block numbers. Only the thread
// that runs the inputs counts: the sound mixer's thread runs when it will, and
// would give one input other edges from run to run.

#include <pthread.h>

#include <cstdint>

extern "C" uint8_t* __afl_area_ptr;

namespace {
constexpr uintptr_t AFL_MAP_MASK = 0xFFFF;  // the map of 64 KiB tools/fuzz.sh asks for
thread_local uintptr_t tnPrevious = 0;
pthread_t gInputThread;
// The loader runs the pixel loops' resolvers before the thread's own storage
// exists: nothing is counted until the constructors run.
bool gbCounting = false;

__attribute__((constructor, no_sanitize_coverage)) void RememberInputThread()
{
	gInputThread = pthread_self();
	gbCounting = true;
}
}  // namespace

extern "C" __attribute__((no_sanitize_coverage, no_sanitize("address", "undefined"))) void
__sanitizer_cov_trace_pc()
{
	if (!gbCounting || !pthread_equal(pthread_self(), gInputThread)) return;
	const uintptr_t nPc = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
	const uintptr_t nBlock = ((nPc ^ (nPc >> 16)) * 0x9E3779B1u >> 8) & AFL_MAP_MASK;
	++__afl_area_ptr[nBlock ^ tnPrevious];
	tnPrevious = nBlock >> 1;
}
