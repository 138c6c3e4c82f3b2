#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/debugout.h"

// A property every input keeps; a broken one aborts, which the fuzzer reports.
inline void MapFuzzCheck(bool bHolds, const char* pWhat)
{
	if (bHolds) return;
	std::fprintf(stderr, "map fuzz check failed: %s\n", pWhat);
	std::abort();
}

// The input in a scratch file of this process, debug output dropped; its
// name, or null when it cannot be written. The suffix tells files apart.
inline const char* MapFuzzFile(const uint8_t* pData, size_t nSize, const char* pSuffix)
{
	static std::string path;
	PlatformSetDebugSink([](const char*, void*) {}, nullptr, true);
	path = "/tmp/vernoa_fuzz_map_" + std::to_string(getpid()) + pSuffix;
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(reinterpret_cast<const char*>(pData), (std::streamsize)nSize);
	return out.good() ? path.c_str() : nullptr;
}

inline std::string MapFuzzRead(const char* pName)
{
	std::ifstream in(pName, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), {});
}
