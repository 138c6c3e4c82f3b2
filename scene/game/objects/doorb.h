#pragma once

// Shutter doors. Not built yet: Create makes nothing.

class CDoorB {
public:
	static void Create(int nId, float x, float y, int GrpVec, int nOption);
};
