#pragma once

// The big ant. Not built yet: Create makes nothing.

class CBigAnt {
public:
	static void Create(float x, float y, const char* pLabel, int nFlags);
};
