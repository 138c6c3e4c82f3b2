#pragma once

// The flying flower.

class CFlyflower {
public:
	// Creates one in the current process.
	static void Create(float x, float y);
};
