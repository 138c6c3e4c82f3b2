#pragma once

// The bug. Not built yet: Create makes nothing.

class CBug {
public:
	static void Create(float x, float y);
};
