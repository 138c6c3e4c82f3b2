#pragma once

#include <cstdint>

#include "scene/game/enemies/mons.h"

// Kinds that move by a step of -1, 0 or 1 on each axis, one of eight ways,
// and that a wall turns by a table of their own.

struct CMonsStepper : CMons {
	int32_t nStepX = 1, nStepY = 1;
};

// A step and the one a wall turns it into.
struct MonsTurn {
	int8_t nFromX, nFromY, nToX, nToY;
};
constexpr int MONS_TURNS = 8;  // one for each of the eight steps

// The step the table turns it into; a step the table lacks stays.
void TurnMonsStep(CMonsStepper& m, const MonsTurn (&aTurns)[MONS_TURNS]);
// The ground point moves the step nPace times; where the row's walls stop it
// it goes back and true is returned.
bool MoveMonsStepOrUndo(CMonsStepper& m, const MonsKind& k, int32_t nPace);
