#pragma once

// Pushable map blocks. Not built yet: Create makes nothing.

class CMoveMchr {
public:
	static void Create(const char* pName, int nCellX, int nCellY, int nBank, int u, int v, int w, int h, int nOption);
};
