#pragma once

// Breakable map cells. Not built yet: Create makes nothing.

class CBreakMchr {
public:
	static void Create(int nCellX, int nCellY, int nChip);
};
