#pragma once

// The healing fairy.

class CFairy {
public:
	// Mode bit 0: it stays.
	static void Create(float x, float y, int nMode);
};
