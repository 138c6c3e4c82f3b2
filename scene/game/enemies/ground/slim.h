#pragma once

// The slimes. Not built yet: every Create makes nothing.

// The big slime.
class CSlim {
public:
	static void Create(float x, float y);
};

// The middle slime.
class CSlimMid {
public:
	static void Create(float x, float y);
};

// The small slime.
class CSlimMin {
public:
	static void Create(float x, float y);
};

// The slime lurking in the ground.
class CSlimHisomo {
public:
	static void Create(float x, float y);
};
