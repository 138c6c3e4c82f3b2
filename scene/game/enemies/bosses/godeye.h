#pragma once

// The god eye.

class CGodEye {
public:
	// Creates one in the current process. The third argument is 0.
	static void Create(float x, float y, int nUnused);
};
