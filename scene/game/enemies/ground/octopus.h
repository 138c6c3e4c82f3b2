#pragma once

// The octopus. Not built yet: Create makes nothing.

class COctopus {
public:
	static void Create(float x, float y, const char* pLabel);
};
