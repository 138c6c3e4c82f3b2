#pragma once

// Key doors.

class CDoor {
public:
	// Door nId (below 128), its bit of gGAMEDATA.FlagDoor, tag "DOOR%03d"; GrpVec its facing.
	static void Create(int nId, float x, float y, int GrpVec);
};
