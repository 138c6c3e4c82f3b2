#pragma once

// The big bee. Not built yet: Create makes nothing.

class CBigBee {
public:
	static void Create(float x, float y, const char* pLabel);
};
