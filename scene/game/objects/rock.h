#pragma once

// Rolling boulders.

class CRock {
public:
	// Comes back at its start point; option bit 1 starts it at once.
	static void Create(float x, float y, int nOption);
};
