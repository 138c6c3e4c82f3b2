#pragma once

#include <cstdint>

// The map pixel shown at the screen's top-left corner: the draw visitor
// shifts map sprites and map quads by it. The map's base layer sets it.
struct CMapScroll {
	int16_t x;
	int16_t y;
};

inline CMapScroll gMapScroll = {0, 0};
