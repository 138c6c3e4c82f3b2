#pragma once

// The wizard. Not built yet: Create makes nothing.

class CWizard {
public:
	static void Create(float x, float y, const char* pLabel);
};
