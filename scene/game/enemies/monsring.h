#pragma once

// Rings of shots, fragments and drops round a point. The angle starts at 0
// and grows by a single-precision step while it stays below the end, so the
// step and the end give the count: a full turn in steps of pi/8 gives 16
// points, in steps of pi/5 ten.

constexpr float MONS_RING_TURN = 6.2831855f;  // 2 pi

template <class F>
void ForEachMonsRingAngle(float fStep, float fEnd, F&& f)
{
	for (float a = 0; a < fEnd; a += fStep) f(a);
}

// A fireball from (x, y) toward the point 20 pixels away at each angle of the ring.
void ShootMonsFireRing(float x, float y, float fStep, float fEnd);
