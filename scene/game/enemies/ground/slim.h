#pragma once

// The small slimes.

class CSlim {
public:
	// Creates one in the current process. A big slime.
	static void Create(float x, float y);
};

class CSlimMid {
public:
	// Creates one in the current process. A middle slime.
	static void Create(float x, float y);
};

class CSlimMin {
public:
	// Creates one in the current process. A small slime.
	static void Create(float x, float y);
};

class CSlimHisomo {
public:
	// Creates one in the current process. A slime lurking in the ground.
	static void Create(float x, float y);
};
