#pragma once

// The spider.

class CSpider {
public:
	// Creates one in the current process.
	static void Create(float x, float y);
};
