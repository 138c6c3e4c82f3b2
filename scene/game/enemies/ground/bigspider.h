#pragma once

// The big spider.

class CBigSpider {
public:
	// Creates one in the current process.
	static void Create(float x, float y);
};
