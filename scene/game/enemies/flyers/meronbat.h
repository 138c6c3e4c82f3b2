#pragma once

// The melon bat. Not built yet: Create makes nothing.

class CMeronBat {
public:
	static void Create(float x, float y, const char* pLabel);
};
