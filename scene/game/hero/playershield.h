#pragma once

#include "scene/game/map/hitarea.h"

class CPlayer;

// The hero's shield. Not built yet: Create makes none and returns null, Show does nothing.
class CShield {
public:
	static CShield* Create(CPlayer* pPlayer);
	void Show();

	CHitArea cHitArea;  // its push vector drives the hero's shield push
};
