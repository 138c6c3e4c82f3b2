#pragma once

// The slime king. Not built yet: Create makes nothing.

class CSlimKing {
public:
	static void Create(float x, float y, const char* pLabel);
};
