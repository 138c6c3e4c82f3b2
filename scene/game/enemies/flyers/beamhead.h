#pragma once

// The beam turret.

class CBeamHead {
public:
	// Creates one in the current process. Type 0 to 7 fire one way, 8 rotates, 9 aims at the hero.
	static void Create(int nType, float x, float y);
};
