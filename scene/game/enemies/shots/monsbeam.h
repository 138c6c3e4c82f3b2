#pragma once

// Monster projectiles and the hazards that fall from above.

class CRockFall {
public:
	// Creates one in the current process. A rock falls on the point from 120 pixels above; option bit 0 leaves a
	// boulder.
	static void Create(float x, float y, int nOption);
};

class CSlimFall {
public:
	// Creates one in the current process. A slime falls on the point; bit 0 leaves a middle slime, bit 1
	// repeats.
	static void Create(float x, float y, int nOption);
};
