#pragma once

// People. Not built yet: Create makes nothing.

class CNpc {
public:
	static void Create(int nType, float x, float y, const char* pName, int GrpVec, int nOption);
};
