#pragma once

// Floor switches. Not built yet: Create makes nothing.

class CButton {
public:
	static void Create(const char* pName, float x, float y, int nOption);
};
