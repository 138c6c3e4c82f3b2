#pragma once

// The flying head. Not built yet: Create makes nothing.

class CFlyhead {
public:
	static void Create(float x, float y, int nDir);
};
