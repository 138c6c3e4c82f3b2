#pragma once

// The wasp. Not built yet: Create makes nothing.

class CWasp {
public:
	static void Create(float x, float y, const char* pLabel, int nFlags);
};
