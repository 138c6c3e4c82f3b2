#pragma once

// Pushable map blocks.

class CMoveMchr {
public:
	// Runs "*name_D", "*name_U", "*name_L", "*name_R"; the name may be null.
	static void Create(const char* pName, int nCellX, int nCellY, int nBank, int u, int v, int w, int h, int nOption);
};
