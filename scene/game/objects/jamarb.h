#pragma once

// Piston blocks. Not built yet: Create makes nothing.

class CJamarB {
public:
	static void Create(float x, float y, int nDir);
};
