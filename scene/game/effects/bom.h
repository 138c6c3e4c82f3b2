#pragma once

// Bombs.

class CBom {
public:
	// A bomb with a 120-frame fuse; idouVec -1 places it, 0 to 7 throws it that way.
	static void Create(float x, float y, int idouVec, int nOption);
};
