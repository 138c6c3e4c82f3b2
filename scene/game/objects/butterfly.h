#pragma once

// Butterflies. Not built yet: Create makes nothing.

class CButterfly {
public:
	static void Create(float x, float y, int nOption);
};
