#pragma once

// Armed goblins.

class CGoburin {
public:
	// Creates one in the current process; a label (16 characters kept) is started as an event when it dies. Type
	// 0 to 3; the label may be null.
	static void Create(int nType, float x, float y, const char* pLabel, int nOption);
};
