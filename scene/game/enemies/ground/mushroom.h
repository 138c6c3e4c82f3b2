#pragma once

// The mushroom. Not built yet: Create makes nothing.

class CMushroom {
public:
	static void Create(float x, float y, const char* pLabel);
};
