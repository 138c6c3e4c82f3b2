#pragma once

// Hazards that fall from above. Not built yet: every Create makes nothing.

// A falling rock.
class CRockFall {
public:
	static void Create(float x, float y, int nOption);
};

// A falling slime.
class CSlimFall {
public:
	static void Create(float x, float y, int nOption);
};
