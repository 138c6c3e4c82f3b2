/*
 * Throws a dying enemy's fragments along four fixed diagonals through the kind's own creator.
 */
#include "scene/game/enemies/monsburst.h"

namespace {

constexpr float FRAGMENT_SPEED = 1.4f;
constexpr float FRAGMENT_VX[MONS_BURST_FRAGMENTS] = {FRAGMENT_SPEED, -FRAGMENT_SPEED, FRAGMENT_SPEED, -FRAGMENT_SPEED};
constexpr float FRAGMENT_VY[MONS_BURST_FRAGMENTS] = {-FRAGMENT_SPEED, -FRAGMENT_SPEED, FRAGMENT_SPEED, FRAGMENT_SPEED};

}  // namespace

void BurstMons(void (*pFragment)(int16_t x, int16_t y, float fVx, float fVy), int16_t x, int16_t y, int n)
{
	// A count above 4 stops at the tables' end; 0 or less throws nothing.
	for (int i = 0; i < n && i < MONS_BURST_FRAGMENTS; ++i) pFragment(x, y, FRAGMENT_VX[i], FRAGMENT_VY[i]);
}
