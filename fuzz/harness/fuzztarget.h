#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/debugout.h"

// What every fuzz target defines: one input of any bytes, the result always 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize);

[[noreturn]] inline void FuzzCheckFailed(const char* pExpr, const char* pFile, int nLine)
{
	std::fprintf(stderr, "%s(%d) : fuzz check failed: %s\n", pFile, nLine, pExpr);
	std::abort();
}

// A property the code under test keeps for every input; a broken one aborts,
// which the replay and the fuzzer report as a crash.
#define FUZZ_CHECK(e) ((e) ? (void)0 : FuzzCheckFailed(#e, __FILE__, __LINE__))

inline std::string FuzzBytes(const uint8_t* pData, size_t nSize)
{
	return std::string(reinterpret_cast<const char*>(pData), nSize);
}

// Headless, with the debug output (checks, script and loader reports)
// dropped; call at the start of every input.
inline void FuzzSetUp()
{
	static const bool bDone = [] {
		setenv("SDL_AUDIODRIVER", "dummy", 1);
		setenv("SDL_VIDEODRIVER", "dummy", 1);
		PlatformSetDebugSink([](const char*, void*) {}, nullptr, true);
		return true;
	}();
	(void)bDone;
}
