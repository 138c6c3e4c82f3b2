#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/harness/fuzztarget.h"
#include "system/gos.h"
#include "system/process.h"

// Loads one input as a model file through the engine's own loader, in a fresh
// pool of a process of its own, and gives a loaded record back.
template <class T>
void FuzzModelFile(const uint8_t* pData, size_t nSize, int (*pLoad)(T*, const char*), void (*pRelease)(T*))
{
	alignas(32) static uint8_t arena[8u << 20];
	static CProcess process;
	static const std::string path = "/tmp/vernoa_fuzz_model_" + std::to_string(getpid());
	FuzzSetUp();
	process.cMcb.Init(arena, arena + sizeof(arena), 1, 2, 3, 4);
	GOS.SetContext(&process);
	FILE* pFile = std::fopen(path.c_str(), "wb");
	if (!pFile) return;
	const bool bWritten = std::fwrite(pData, 1, nSize, pFile) == nSize;
	std::fclose(pFile);
	T cRecords;
	if (bWritten && pLoad(&cRecords, path.c_str())) pRelease(&cRecords);
}
