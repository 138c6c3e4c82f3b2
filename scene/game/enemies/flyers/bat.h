#pragma once

// The bat. Not built yet: Create makes nothing.

class CBat {
public:
	static void Create(float x, float y, const char* pLabel);
};
