#pragma once

// Heavy boulders.

class CRockB {
public:
	// Only the owner of important item 13 can push it.
	static void Create(float x, float y, int nOption);
};
