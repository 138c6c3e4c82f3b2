#pragma once

// Destructible decorations. Not built yet: Create makes nothing.

class CDecoMchr {
public:
	static void Create(const char* pName, int nCellX, int nCellY, int GrpVec, int nBank, int u, int v, int w, int h,
		int nOption);
};
