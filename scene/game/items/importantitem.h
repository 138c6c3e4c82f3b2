#pragma once

#include <cstdint>

// Important items. Not built yet: Create makes nothing.

// What spell 70 carries while it is cast, as the hero reads it: the item
// taken (its owned-item bit) and its flags (bit 0: its label "*ITEM%02d"
// runs after the pose).
struct ItemGetMsg {
	int32_t nType;
	int32_t nFlags;
};

class CImportantItem {
public:
	static void Create(int nType, float x, float y, int nMode, int nOption);
};
