#pragma once

// The bug.

class CBug {
public:
	// Creates one in the current process.
	static void Create(float x, float y);
};
