#pragma once

#include <cstdint>

// Timed fires. Not built yet: Create makes nothing.

class CFireTimer {
public:
	static void Create(int16_t x, int16_t y, int nFrames, const char* pName, int nOption);
};
