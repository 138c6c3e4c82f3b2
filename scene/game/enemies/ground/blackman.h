#pragma once

// The black man. Not built yet: Create makes nothing.

class CBlackman {
public:
	static void Create(float x, float y, const char* pLabel);
};
