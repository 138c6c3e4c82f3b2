#pragma once

#include "scene/game/enemies/armed/armed.h"

// The soldier: an armoured goblin with the same four weapons, made facing
// down. It guards from the front whatever it carries; boomerangs and fire
// clink off it from any side, while explosions hurt it from every side. It
// does not move or animate while its bow aims (31 frames), throws its
// boomerang without winding up and walks on while it flies. HP 5; its body
// costs the hero 2 life.
class CSoldier : public CArmed {
public:
	// A soldier on the corner (x, y) of the current process; none when a pool is full.
	static void Create(int nType, float x, float y, const char* pLabel);
};
