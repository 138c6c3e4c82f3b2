#pragma once

// Shutter doors.

class CDoorB {
public:
	// Tag "DOOR%03d": opened by tag flag 2, closed by 4; option bits 0 and 1 its first state.
	static void Create(int nId, float x, float y, int GrpVec, int nOption);
};
