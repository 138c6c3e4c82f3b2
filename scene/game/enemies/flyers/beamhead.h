#pragma once

// The beam turret. Not built yet: Create makes nothing.

class CBeamHead {
public:
	static void Create(int nType, float x, float y);
};
