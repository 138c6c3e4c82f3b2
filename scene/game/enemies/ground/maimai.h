#pragma once

// The snail. Not built yet: Create makes nothing.

class CMaimai {
public:
	static void Create(float x, float y, const char* pLabel);
};
