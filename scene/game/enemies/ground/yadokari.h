#pragma once

// The hermit crab. Not built yet: Create makes nothing.

class CYadokari {
public:
	static void Create(float x, float y, const char* pLabel);
};
