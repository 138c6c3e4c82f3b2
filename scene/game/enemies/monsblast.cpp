/*
 * Scatters small explosions over a box as the caller's counter runs.
 */
#include "scene/game/enemies/monsblast.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monsstep.h"
#include "system/random.h"

namespace {

// An offset below the size, toward its sign.
float RandomOffset(int n)
{
	// The sign comes off before the cast: -48 draws with 48, then negates the result. Sizes past
	// 255 would wrap.
	return n < 0 ? -(float)GetRandomN((uint8_t)-n) : (float)GetRandomN((uint8_t)n);
}

}  // namespace

void BlastMonsAtRandom(int16_t nCount, int16_t nPeriod, float x, float y, int nW, int nH)
{
	if (!IsMonsTick(nCount, nPeriod)) return;
	const float dx = RandomOffset(nW);
	const float dy = RandomOffset(nH);
	CExplosionMin::Create((int16_t)(x + dx), (int16_t)(y + dy));
}
