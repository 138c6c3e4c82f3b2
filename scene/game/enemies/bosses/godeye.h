#pragma once

// The god eye. Not built yet: Create makes nothing.

class CGodEye {
public:
	static void Create(float x, float y, int nUnused);
};
