#pragma once

// The small bat. Not built yet: Create makes nothing.

class CBatMin {
public:
	static void Create(float x, float y, const char* pLabel, int nOption);
};
