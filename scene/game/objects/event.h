#pragma once

#include <cstdint>

// Event triggers. Not built yet: Create makes nothing.

class CEvent {
public:
	static void Create(const char* pKind, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char* pLabel,
		int nOption);
};
