#pragma once

// Floor switches.

class CButton {
public:
	// Runs "*name_ON" and "*name_OFF".
	static void Create(const char* pName, float x, float y, int nOption);
};
