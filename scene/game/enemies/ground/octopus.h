#pragma once

// The octopus.

class COctopus {
public:
	// Creates one in the current process; a label (16 characters kept) is started as an event when it dies.
	static void Create(float x, float y, const char* pLabel);
};
