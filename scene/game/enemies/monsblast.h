#pragma once

#include <cstdint>

// The small explosions a dying boss bursts in: on every nPeriod-th count
// one at a random point of the box of nW x nH pixels from (x, y), its
// offsets drawn x first (two GetRandomN). A box of a negative size lies
// left of or above the point, which it then holds.
void BlastMonsAtRandom(int16_t nCount, int16_t nPeriod, float x, float y, int nW, int nH);
