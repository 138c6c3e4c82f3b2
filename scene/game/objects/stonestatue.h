#pragma once

// Pushable stone statues.

class CStoneStatue {
public:
	// The name may be null.
	static void Create(const char* pName, float x, float y, int nOption);
};
