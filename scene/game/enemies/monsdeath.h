#pragma once

#include <cstdint>

#include "scene/game/enemies/mons.h"

// The common death: the hit area and both sprites let go, the row's drop (if
// any), a puff of smoke (by the row) and the death burst of the row's
// fragments at the body's corner (BurstMons), then the label's event. The
// body's place is read before its sprite goes. The caller plays the death
// sound before and ends the task after.
void DieMons(CMons& m, const MonsKind& k);
// The same with a drop of the record's own in place of the row's (null: none).
void DieMons(CMons& m, const MonsKind& k, void (*pDrop)(int32_t x, int32_t y));

// The same in its three steps, for kinds that leave more of their own
// between them. The body's corner where it fell.
struct MonsFall {
	int16_t x, y;
};
// The parts let go, then the drop (null: none).
MonsFall LeaveMons(CMons& m, void (*pDrop)(int32_t x, int32_t y));
// The row's puff and burst.
void ScatterMons(const MonsKind& k, MonsFall cAt);
// The label's event, when there is one.
void RaiseMonsLabel(const CMons& m);
