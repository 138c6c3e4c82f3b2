#pragma once

// The skinned giant: texture bank 4, the model "data/giant/giant00" and mesh 0 of mesh bank 7.

class CDragon {
public:
	// Creates one in the current process; a label (16 characters kept) is started as an event when it dies.
	static void Create(float x, float y, const char* pLabel);
};
