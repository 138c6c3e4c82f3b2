/*
 * Turns each ring angle into a target point round the centre; CFire::Create takes the target
 * first, then the start.
 */
#include "scene/game/enemies/monsring.h"

#include <cmath>

#include "scene/game/enemies/shots/monsbeam.h"

namespace {

constexpr float FIRE_AIM = 20;

}  // namespace

void ShootMonsFireRing(float x, float y, float fStep, float fEnd)
{
	ForEachMonsRingAngle(fStep, fEnd,
		[x, y](float a) { CFire::Create(x + FIRE_AIM * std::cos(a), y + FIRE_AIM * std::sin(a), x, y); });
}
