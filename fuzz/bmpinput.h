#pragma once

#include <cstddef>
#include <cstdint>

#include "fuzz/harness/fuzztarget.h"
#include "system/gos.h"
#include "tests/fixtures/scratchdir.h"

// Starts the kernel once, headless, and hands the loader each input as a file
// in a scratch folder of its own under the temporary folder, removed after.
inline void LoadBmpInput(const uint8_t* pData, size_t nSize, int (*pLoad)(int, const char*))
{
	static const bool bReady = [] {
		FuzzSetUp();
		return GosInit(160, 120) != 0;
	}();
	if (!bReady) return;
	CScratchDir dir("vernoa_fuzz");
	pLoad(0, dir.Write("input.bmp", FuzzBytes(pData, nSize)).c_str());
}
