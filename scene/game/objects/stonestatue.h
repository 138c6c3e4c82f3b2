#pragma once

// Stone statues. Not built yet: Create makes nothing.

class CStoneStatue {
public:
	static void Create(const char* pName, float x, float y, int nOption);
};
