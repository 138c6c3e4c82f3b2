#pragma once

// The witch.

class CWitch {
public:
	// Creates one in the current process; a label (16 characters kept) is started as an event when it dies.
	// Spell type 0 to 4.
	static void Create(int nType, float x, float y, const char* pLabel);
};
