#pragma once

// Signboards. Not built yet: Create makes nothing.

class CSignboard {
public:
	static void Create(float x, float y, const char* pName, int nOption);
};
