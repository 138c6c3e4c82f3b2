#pragma once

// The dinosaur chain. Not built yet: Create makes nothing.

class CDinosaur {
public:
	static void Create(float x, float y, const char* pLabel);
};
