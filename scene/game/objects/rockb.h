#pragma once

// Heavy boulders. Not built yet: Create makes nothing.

class CRockB {
public:
	static void Create(float x, float y, int nOption);
};
