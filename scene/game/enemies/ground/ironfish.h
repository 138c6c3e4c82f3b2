#pragma once

// The iron fish. Not built yet: Create makes nothing.

class CIronFish {
public:
	static void Create(float x, float y, const char* pLabel);
};
