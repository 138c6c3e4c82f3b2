#pragma once

#include <cstdint>

// The death burst: fragments of one kind at (x, y) flying off at the common
// velocities, in their order (1.4, -1.4), (-1.4, -1.4), (1.4, 1.4),
// (-1.4, 1.4); the first n of them (the two upward ones for n = 2).
constexpr int MONS_BURST_FRAGMENTS = 4;
void BurstMons(void (*pFragment)(int16_t x, int16_t y, float fVx, float fVy), int16_t x, int16_t y,
	int n = MONS_BURST_FRAGMENTS);
