#pragma once

// The flying head.

class CFlyhead {
public:
	// Creates one in the current process. Dir below 4.
	static void Create(float x, float y, int nDir);
};
