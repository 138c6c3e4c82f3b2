#pragma once

// The big bird. Not built yet: Create makes nothing.

class CBigBird {
public:
	static void Create(float x, float y, const char* pLabel);
};
