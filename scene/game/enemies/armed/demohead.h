#pragma once

// The demon head.

class CDemohead {
public:
	// Creates one in the current process; a label (16 characters kept) is started as an event when it dies. Type
	// 0, or 1 for the blue one.
	static void Create(int nType, float x, float y, const char* pLabel);
};
