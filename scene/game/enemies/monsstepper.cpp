/*
 * Moves an enemy by its diagonal or straight step and turns that step by a table.
 */
#include "scene/game/enemies/monsstepper.h"

#include "scene/game/enemies/monsstep.h"

void TurnMonsStep(CMonsStepper& m, const MonsTurn (&aTurns)[MONS_TURNS])
{
	for (const MonsTurn& t : aTurns) {
		if (t.nFromX != m.nStepX || t.nFromY != m.nStepY) continue;
		m.nStepX = t.nToX;
		m.nStepY = t.nToY;
		// Going on would match the changed step against later rows and could turn it twice.
		return;
	}
}

bool MoveMonsStepOrUndo(CMonsStepper& m, const MonsKind& k, int32_t nPace)
{
	const float x = m.fX, y = m.fY;
	m.fX += (float)(nPace * m.nStepX);
	m.fY += (float)(nPace * m.nStepY);
	if (!IsMonsWallAt(k, m.fX, m.fY)) return false;
	m.fX = x;
	m.fY = y;
	return true;
}
