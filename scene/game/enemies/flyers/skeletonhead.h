#pragma once

// The floating skull. Not built yet: Create makes nothing.

class CSkeletonHead {
public:
	static void Create(float x, float y, const char* pLabel);
};
