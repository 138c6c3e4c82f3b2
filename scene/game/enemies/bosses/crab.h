#pragma once

// The crab. Not built yet: Create makes nothing.

class CCrab {
public:
	static void Create(float x, float y, const char* pLabel);
};
