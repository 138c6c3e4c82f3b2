#pragma once

// People.

constexpr int NPC_TYPE_MAX = 6;

class CNpc {
public:
	// Type below NPC_TYPE_MAX; the name is its label and tag name; GrpVec its facing.
	static void Create(int nType, float x, float y, const char* pName, int GrpVec, int nOption);
};
