#pragma once

#include <cstdint>

class CProcess;

// A process remembered across frames; it resolves to null once that process is gone,
// even when a new process took its memory.
struct ProcessRef {
	CProcess* pProcess;
	uint32_t nSerial;
};
ProcessRef MakeProcessRef(CProcess* pProcess);
CProcess* ResolveProcessRef(const ProcessRef& ref);
