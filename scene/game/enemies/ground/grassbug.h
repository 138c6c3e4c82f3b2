#pragma once

// The grass bug.

class CGrassBug {
public:
	// Creates one in the current process; a label (16 characters kept) is started as an event when it dies.
	// Flags 0.
	static void Create(float x, float y, const char* pLabel, int nFlags);
};
