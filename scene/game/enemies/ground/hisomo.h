#pragma once

// The land lurker. Not built yet: Create makes nothing.

class CHisomo {
public:
	static void Create(float x, float y, const char* pLabel);
};
