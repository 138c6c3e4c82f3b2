#pragma once

// Warp areas. Not built yet: Create makes nothing.

class CWarpMchr {
public:
	static void Create(int nCellX1, int nCellY1, int nCellX2, int nCellY2, int nBank, int u, int v, int w, int h,
		int nOption);
};
