#pragma once

// The second flying head. Not built yet: Create makes nothing.

class CFlyhead2 {
public:
	static void Create(float x, float y, int nDir);
};
