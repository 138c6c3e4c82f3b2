#pragma once

// Armed soldiers.

class CSoldier {
public:
	// Creates one in the current process; a label (16 characters kept) is started as an event when it dies. Type
	// 0 to 3.
	static void Create(int nType, float x, float y, const char* pLabel);
};
