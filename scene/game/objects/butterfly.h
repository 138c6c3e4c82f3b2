#pragma once

// Ambient butterflies.

class CButterfly {
public:
	// Creates one in the current process.
	static void Create(float x, float y, int nOption);
};
