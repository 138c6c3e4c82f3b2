#pragma once

#include <cstdint>

#include "scene/game/enemies/mons.h"

// The water lurkers: kinds that swim unseen in water chips, their hit area
// among the neutral ones, and surface to shoot. What they share is written
// once; each kind's row carries its numbers, its swim state as the row's
// wander.

// The 16 x 16 swimmer at (x, y) lies in water: the chips under the
// corner probes 0 to 3 of the map's hit test all carry the water bit. Off
// the map there is none.
bool IsWaterAt(int32_t x, int32_t y);

// The swim's turn after the counter's step: past the period the counter
// starts again at 0 and, one time in nChance (a GetRandom), the swimmer
// comes up (true); else it takes a new random direction.
bool IsMonsSurfacing(CMons& m, int16_t nPeriod, int32_t nChance);
// A swimming frame's move: a pixel in its direction under the water test
// (where there is none it stays and takes a new random direction), the body
// and the hit area at the point, the shadow (if any) on it.
void SwimMons(CMons& m, const MonsKind& k);

// Two drops off the body's corner, left and right, splashing aloud while on
// screen; with the ripple a ring on the water 4 pixels below it.
void SplashMons(const CMons& m, bool bRipple);

// Up out of the water: shown, with a splash.
void SurfaceMons(CMons& m);
// Back under: a splash with a ripple, hidden, the hit area among the neutral
// ones, counter 0 and the row's swim state.
void DiveMons(TCB* pTcb, CMons& m, const MonsKind& k);
