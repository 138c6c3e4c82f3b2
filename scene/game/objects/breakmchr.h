#pragma once

// Breakable map cells.

class CBreakMchr {
public:
	// The cell becomes the chip when broken.
	static void Create(int nCellX, int nCellY, int nChip);
};
