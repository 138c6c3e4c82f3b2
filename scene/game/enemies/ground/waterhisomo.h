#pragma once

// The water lurker. Not built yet: Create makes nothing.

class CWaterHisomo {
public:
	static void Create(float x, float y, const char* pLabel);
};
