#pragma once

#include <cstdint>

// Six palettes of 256 colours 0x00RRGGBB from the fire's colour table (row i
// = t0, t1, t2, index 0 the coldest), numbered n mod 6: 0 grey (t0 in every
// channel), 1 fire (t0, t1, t2), 2 green fire (t2, t0, t1), 3 blue fire (t2,
// t1, t0), 4 rainbow from blue to red, 5 red and blue ramps. A negative
// remainder gives the grey one.
constexpr int FIRE_PALETTE_MAX = 6;
constexpr int FIRE_PALETTE_FIRE = 1;

const uint32_t* GetFirePalette(int n);

// A cycle over the six: the current palette starts as the fire palette;
// each step counts one on and takes the palette of the count.
const uint32_t* GetCyclePalette();
const uint32_t* NextCyclePalette();
