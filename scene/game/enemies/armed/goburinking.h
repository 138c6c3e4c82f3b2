#pragma once

// The goblin king. Not built yet: Create makes nothing.

class CGoburinKing {
public:
	static void Create(float x, float y, const char* pLabel);
};
