#pragma once

#include <cstddef>
#include <cstdint>

#include "fuzz/harness/fuzztarget.h"
#include "system/gos.h"
#include "system/process.h"
#include "tests/fixtures/scratchdir.h"

// Loads one input as a model file through the engine's own loader, in a fresh
// pool of a process of its own, and gives a loaded record back. The file lies
// in a scratch folder of its own under the temporary folder, removed after.
template <class T>
void FuzzModelFile(const uint8_t* pData, size_t nSize, int (*pLoad)(T*, const char*), void (*pRelease)(T*))
{
	alignas(32) static uint8_t arena[8u << 20];
	static CProcess process;
	FuzzSetUp();
	process.cMcb.Init(arena, arena + sizeof(arena), 1, 2, 3, 4);
	GOS.SetContext(&process);
	CScratchDir dir("vernoa_fuzz");
	const std::string path = dir.Write("input.model", FuzzBytes(pData, nSize));
	T cRecords;
	if (pLoad(&cRecords, path.c_str())) pRelease(&cRecords);
}
