#pragma once

// Sliding blocks.

class CJamar {
public:
	// Turns back at walls.
	static void Create(float x, float y, int nDir);
};
