#pragma once

// The cyclops. Not built yet: Create makes nothing.

class CSaikuropusu {
public:
	static void Create(float x, float y, const char* pLabel);
};
