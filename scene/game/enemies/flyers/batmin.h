#pragma once

// The small bat.

class CBatMin {
public:
	// Creates one in the current process; a label (16 characters kept) is started as an event when it dies. The
	// label may be null.
	static void Create(float x, float y, const char* pLabel, int nOption);
};
