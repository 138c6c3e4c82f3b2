#pragma once

// The spider. Not built yet: Create makes nothing.

class CSpider {
public:
	static void Create(float x, float y);
};
