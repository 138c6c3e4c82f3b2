#pragma once

// The demon mask. Not built yet: Create makes nothing.

class CDemoMask {
public:
	static void Create(float x, float y, const char* pLabel);
};
