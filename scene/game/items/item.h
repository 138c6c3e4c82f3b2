#pragma once

// Item pickups. Not built yet: Create makes nothing.

constexpr int ITEM_TYPE_MAX = 7;  // types 0 to 6 (the drops name them)

class CItem {
public:
	static void Create(int nType, float x, float y, int nMode, int nFlags);
};
