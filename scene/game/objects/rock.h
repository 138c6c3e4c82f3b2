#pragma once

// Rolling boulders. Not built yet: Create makes nothing.

class CRock {
public:
	static void Create(float x, float y, int nOption);
};
