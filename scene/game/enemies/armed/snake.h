#pragma once

// The snake. Not built yet: Create makes nothing.

class CSnake {
public:
	static void Create(float x, float y, const char* pLabel);
};
