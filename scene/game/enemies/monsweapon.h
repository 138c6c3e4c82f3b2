#pragma once

#include <cstdint>

#include "scene/framecell.h"
#include "scene/game/enemies/mons.h"

class CBoomerangMT;

// What an enemy that carries a weapon holds beside its body: the weapon's
// sprite in the body's layer, and the boomerang it has thrown.
struct CMonsArms {
	CMapSprite* pWeapon = nullptr;
	CBoomerangMT* pBoomerang = nullptr;  // valid while bBoomerangOut is 1
	uint8_t bBoomerangOut = 0;           // 1 from the throw to the catch
};

// The weapon's sprite at (x, y) drawn nOy lower, showing the cell, in the
// layer after the body; false when the sprite pool is empty.
bool CreateMonsWeapon(CMonsArms& a, const FrameCell& cCell, int16_t x, int16_t y, int16_t nOy);
// The enemy faces the direction; body and weapon go again to the end of
// their layer, the weapon behind the body while it faces up (seen from
// behind) and in front of it in the other facings.
void TurnMonsArmed(CMons& m, CMonsArms& a, int32_t nDir);
// The weapon's corner and picture.
void PlaceMonsWeapon(CMonsArms& a, int16_t x, int16_t y, const FrameCell& cCell);
void ShowMonsWeapon(CMonsArms& a, bool bShown);
// A boomerang from (x, y) in the 8-way direction (-1 for one that homes on
// the hero) that comes back to the body's corner; the weapon is hidden until
// the enemy shows it again.
void ThrowMonsBoomerang(CMons& m, CMonsArms& a, int16_t x, int16_t y, int nDir8);
// At the enemy's death: a boomerang still out loses its thrower (it reads
// and writes nothing of the record any more), and the weapon's sprite goes.
void ReleaseMonsArms(CMonsArms& a);
