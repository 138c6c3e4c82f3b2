#pragma once

// Sliding blocks. Not built yet: Create makes nothing.

class CJamar {
public:
	static void Create(float x, float y, int nDir);
};
