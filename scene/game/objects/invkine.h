#pragma once

// The tentacle hazard.

class CInvKine {
public:
	// The first argument is not used.
	static void Create(int nUnused, float x, float y);
};
