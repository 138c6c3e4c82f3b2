#pragma once

// The demon eye.

class CDemoEye {
public:
	// Creates one in the current process. The third argument is 0.
	static void Create(float x, float y, int nUnused);
};
