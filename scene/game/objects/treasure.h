#pragma once

// Treasure chests. Not built yet: Create makes nothing.

class CTreasure {
public:
	static void Create(float x, float y, const char* pName, int nOption);
};
