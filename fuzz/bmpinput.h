#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "fuzz/harness/fuzztarget.h"
#include "system/gos.h"

// Starts the kernel once, headless, and writes each input into one scratch
// file whose name the loaders are given.
inline const char* BmpInputFile(const uint8_t* pData, size_t nSize)
{
	static char name[] = "/tmp/vernoa_fuzz_bmp_XXXXXX";
	static bool bReady = false;
	if (!bReady) {
		FuzzSetUp();
		GosInit(160, 120);
		const int fd = mkstemp(name);
		if (fd < 0) return nullptr;
		close(fd);
		bReady = true;
	}
	FILE* f = std::fopen(name, "wb");
	if (!f) return nullptr;
	if (nSize) std::fwrite(pData, 1, nSize, f);
	std::fclose(f);
	return name;
}
