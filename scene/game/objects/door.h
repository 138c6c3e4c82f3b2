#pragma once

// Key doors. Not built yet: Create makes nothing.

class CDoor {
public:
	static void Create(int nId, float x, float y, int GrpVec);
};
