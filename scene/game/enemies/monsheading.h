#pragma once

#include <cmath>

// Kinds that fly along a heading (radians, 0 along +x, growing toward +y
// and so clockwise on screen) that a turn rate turns each moving frame.

// The turn rate swung by the step toward the side of the heading the hero
// lies on, seen from (x, y), and held within fMax either way.
float SteerMonsTurn(float fTurn, float fHeading, float x, float y, float fStep, float fMax);

// The heading turned by the record's rate, the point moved fSpeed along it.
template <class T>
void MoveMonsAlongHeading(T& m, float fSpeed)
{
	m.fHeading += m.fTurn;
	m.fX += fSpeed * std::cos(m.fHeading);
	m.fY += fSpeed * std::sin(m.fHeading);
}
