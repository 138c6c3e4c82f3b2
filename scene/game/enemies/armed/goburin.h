#pragma once

#include "scene/game/enemies/armed/armed.h"

// The goblin: walks a pixel every other frame, turning toward the hero every
// 64 frames, with a shield (which guards it from the front), a bow, a
// boomerang or bombs by its type (0 to 3; any other holds a shield that
// guards nothing). A boomerang stuns it for 151 frames; other
// blows take HP (3) and knock it back. A bomber is not hurt by explosions
// and dies in four of its own. With ARMED_STANDS it stands, turning to the
// hero, until its first knock-back or stun.
class CGoburin : public CArmed {
public:
	// A goblin on the corner (x, y) of the current process; none when a pool is full.
	static void Create(int nType, float x, float y, const char* pLabel, int nOption);
};
