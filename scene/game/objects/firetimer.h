#pragma once

#include <cstdint>

// Timed fires.

class CFireTimer {
public:
	// A fire that burns for the given frames.
	static void Create(int16_t x, int16_t y, int nFrames, const char* pName, int nOption);
};
