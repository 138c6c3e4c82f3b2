/*
 * Steers by the side the hero is on, not by the angle to him, so the turn rate swings gradually
 * and the flight curves.
 */
#include "scene/game/enemies/monsheading.h"

#include <algorithm>

#include "scene/game/map/direction.h"
#include "system/gamedata/appwork.h"

float SteerMonsTurn(float fTurn, float fHeading, float x, float y, float fStep, float fMax)
{
	const CVec2 cHeading(std::cos(fHeading), std::sin(fHeading));
	const CVec2 cToHero((float)gAPPWORK.PlayerX - x, (float)gAPPWORK.PlayerY - y);
	if (TurnSide(cHeading, cToHero) < 0) return std::min(fTurn + fStep, fMax);
	return std::max(fTurn - fStep, -fMax);
}
