#pragma once

// Signboards.

class CSignboard {
public:
	// The name is the label run when it is read.
	static void Create(float x, float y, const char* pName, int nOption);
};
