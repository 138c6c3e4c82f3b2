#pragma once

// The demon eye. Not built yet: Create makes nothing.

class CDemoEye {
public:
	static void Create(float x, float y, int nUnused);
};
