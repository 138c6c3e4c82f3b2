#pragma once

// The skinned giant. Not built yet: Create makes nothing.

class CDragon {
public:
	static void Create(float x, float y, const char* pLabel);
};
