#pragma once

// The grass bug. Not built yet: Create makes nothing.

class CGrassBug {
public:
	static void Create(float x, float y, const char* pLabel, int nFlags);
};
