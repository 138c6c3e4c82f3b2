#pragma once

// The second flying head.

class CFlyhead2 {
public:
	// Creates one in the current process. Dir below 4.
	static void Create(float x, float y, int nDir);
};
