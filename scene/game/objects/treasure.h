#pragma once

// Treasure chests.

class CTreasure {
public:
	// The name is the label run when it is opened; option bit 0: already open.
	static void Create(float x, float y, const char* pName, int nOption);
};
