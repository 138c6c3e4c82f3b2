#pragma once

// The snake-eye chain. Not built yet: Create makes nothing.

class CSnakeEye {
public:
	static void Create(float x, float y, const char* pLabel);
};
