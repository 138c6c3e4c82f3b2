#pragma once

// The demon head. Not built yet: Create makes nothing.

class CDemohead {
public:
	static void Create(int nType, float x, float y, const char* pLabel);
};
