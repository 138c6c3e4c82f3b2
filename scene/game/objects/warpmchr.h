#pragma once

// Warp areas.

class CWarpMchr {
public:
	// Named "WARP%02d%02d"; the hero's contact runs that label as an event script.
	static void Create(int nCellX1, int nCellY1, int nCellX2, int nCellY2, int nBank, int u, int v, int w, int h,
		int nOption);
};
