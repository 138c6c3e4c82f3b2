#pragma once

// The flying flower. Not built yet: Create makes nothing.

class CFlyflower {
public:
	static void Create(float x, float y);
};
