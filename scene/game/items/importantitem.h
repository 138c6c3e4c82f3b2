#pragma once

#include <cstdint>

// Important items: a lasting acquisition that starts the item-get pose.

// What spell 70 carries while it is cast: the item taken (its owned-item bit)
// and its flags (bit 0: its label "*ITEM%02d" runs after the pose).
struct ItemGetMsg {
	int32_t nType;
	int32_t nFlags;
};

class CImportantItem {
public:
	// Type below 32, the owned-item bit it sets; mode as for items.
	static void Create(int nType, float x, float y, int nMode, int nOption);
};
