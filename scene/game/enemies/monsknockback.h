#pragma once

#include "scene/game/enemies/mons.h"

// A knock-back frame up to the placing of the parts, which is the kind's:
// the counter steps by the row's pace and, past the row's end, the flash
// ends and the enemy wanders again (counting on from there; true is
// returned). Until then the frame advances on even counts and the ground
// point is pushed back.
bool StepMonsKnockBack(TCB* pTcb, CMons& m, const MonsKind& k);

// The ground point moves by the push-back vector shifted right by the
// row's knock-back shift, unless the row's knock-back wall (else its wall
// box) is blocked there.
void PushMonsBack(CMons& m, const MonsKind& k);

// A pause of five frames: the counter steps twice a frame and the pause is
// over (true) in the frame whose first step passes 10, the sixth. Kinds
// that animate in it tick on the counter after both steps.
constexpr int16_t MONS_PAUSE_END = 10;
constexpr int16_t MONS_PAUSE_FRAME_PERIOD = 8;
bool StepMonsPause(CMons& m);
