#pragma once

// Bombs. Not built yet: Create makes nothing.

class CBom {
public:
	static void Create(float x, float y, int idouVec, int nOption);
};
