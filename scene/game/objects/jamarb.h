#pragma once

// Piston blocks.

class CJamarB {
public:
	// Shoots forward in dir 0 to 3 and returns.
	static void Create(float x, float y, int nDir);
};
