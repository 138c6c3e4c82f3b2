#pragma once

// The skeleton. Not built yet: Create makes nothing.

class CSkeletonBody {
public:
	static void Create(float x, float y, const char* pLabel);
};
