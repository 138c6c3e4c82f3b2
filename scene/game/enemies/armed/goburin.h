#pragma once

// Goblins. Not built yet: Create makes nothing.

class CGoburin {
public:
	static void Create(int nType, float x, float y, const char* pLabel, int nOption);
};
