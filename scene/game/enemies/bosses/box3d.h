#pragma once

// The tumbling cube. Not built yet: Create makes nothing.

class CBox3D {
public:
	static void Create(float x, float y, const char* pLabel);
};
