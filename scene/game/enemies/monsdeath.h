#pragma once

#include "scene/game/enemies/mons.h"

// The common death: the hit area and both sprites let go, the row's drop (if any) and
// four fragments of the row's kind at the body's corner (velocities
// (1.4, -1.4), (-1.4, -1.4), (1.4, 1.4), (-1.4, 1.4)), then the label's
// event. The body's place is read before its sprite goes. The caller plays
// the death sound before and ends the task after.
void DieMons(CMons& m, const MonsKind& k);
