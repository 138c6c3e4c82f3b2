#pragma once

// The big ant.

class CBigAnt {
public:
	// Creates one in the current process; a label (16 characters kept) is started as an event when it dies. (x,
	// y) is the top-left corner; flags bit 0 hard, bit 1 small, bit 2 big; the label may be null.
	static void Create(float x, float y, const char* pLabel, int nFlags);
};
