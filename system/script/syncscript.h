#pragma once

#include <cstdint>

#include "system/script/screngine.h"

// Runs a label to its end inside one call.
class CSyncScript : public CScrEngine {
public:
	// 1 when the script ended through the end flag; 0 for a bad buffer or
	// label, a missing label, a failed line or the end of the text.
	int Run(const ScrTextBuff* pBuff, const char* pLabel, int32_t nUser);
};

extern CSyncScript g_SyncScript;
