#pragma once

// Bombs. Not built yet: Create makes nothing and returns 0.

class CBom {
public:
	// 1 when a bomb was made, 0 when none was.
	static int Create(float x, float y, int idouVec, int nOption);
};
