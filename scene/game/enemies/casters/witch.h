#pragma once

// The witch. Not built yet: Create makes nothing.

class CWitch {
public:
	static void Create(int nType, float x, float y, const char* pLabel);
};
