#pragma once

// Soldiers. Not built yet: Create makes nothing.

class CSoldier {
public:
	static void Create(int nType, float x, float y, const char* pLabel);
};
