#include "system/gosservice/distance.h"

#include <algorithm>

int32_t ApproxDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
	// Wide enough that no coordinate pair overflows on the way.
	int64_t dx = x1 > x2 ? (int64_t)x1 - x2 : (int64_t)x2 - x1;
	int64_t dy = y1 > y2 ? (int64_t)y1 - y2 : (int64_t)y2 - y1;
	return (int32_t)(dx + dy - (std::min(dx, dy) >> 1));
}
