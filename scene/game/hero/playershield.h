#pragma once

#include <cstdint>

#include "scene/game/draw/box.h"
#include "scene/game/map/hitarea.h"

class CMapSprite;
class CPlayer;

// The hero's shield: its area in hit group 3 tells the hero when an enemy
// runs into it (the hero's state bits 0x40 and 0x400).
class CShield {
public:
	// The shield of the hero, in the current process; null when none was made.
	static CShield* Create(CPlayer* pPlayer);
	// The sprite is shown again.
	void Show();

	CPlayer* pPlayer;
	CMapSprite* pSprite;
	int16_t nCount;
	CHitArea cHitArea;  // its push vector drives the hero's shield push
	CMapBox cBox;
};
