#pragma once

// Destructible decorations.

class CDecoMchr {
public:
	// Destroyed by the attack kinds its option allows; runs "*name".
	static void Create(const char* pName, int nCellX, int nCellY, int GrpVec, int nBank, int u, int v, int w, int h,
		int nOption);
};
