#pragma once

#include "scene/game/stage/area.h"
#include "system/gos.h"

// The game's 160x120 kernel made again for an input, with what an area's
// entry clears cleared as well (hit groups, effects, shots, local state):
// they point into the kernel's pools, which are new, and the objects of the
// input before must not be met.
inline void FuzzStartKernel()
{
	GosInit(160, 120);
	ResetAreaState();
}
