#pragma once

// The tentacle hazard. Not built yet: Create makes nothing.

class CInvKine {
public:
	static void Create(int nUnused, float x, float y);
};
