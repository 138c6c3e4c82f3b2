#pragma once

// The big spider. Not built yet: Create makes nothing.

class CBigSpider {
public:
	static void Create(float x, float y);
};
