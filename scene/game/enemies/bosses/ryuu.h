#pragma once

// The serpent dragon. Not built yet: Create makes nothing.

class CRyuu {
public:
	static void Create(float x, float y, const char* pLabel, int nOption);
};
