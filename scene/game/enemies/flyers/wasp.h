#pragma once

// The wasp.

class CWasp {
public:
	// Creates one in the current process; a label (16 characters kept) is started as an event when it dies.
	// Flags bit 0: the one that flies out of cut grass; the label may be null.
	static void Create(float x, float y, const char* pLabel, int nFlags);
};
