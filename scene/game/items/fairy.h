#pragma once

// The fairy. Not built yet: Create makes nothing.

class CFairy {
public:
	static void Create(float x, float y, int nMode);
};
