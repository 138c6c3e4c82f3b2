#pragma once

#include <cstdint>

// Cheap integer distance: dx + dy - min(dx, dy) / 2.
int32_t ApproxDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
