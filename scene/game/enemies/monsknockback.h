#pragma once

#include "scene/game/enemies/mons.h"

// A knock-back frame up to the placing of the parts, which is the kind's:
// the counter steps by the row's pace and, past the row's end, the
// knock-back is over (true is returned). Until then the frame advances at
// the row's period and the ground point is pushed back.
bool StepMonsKnockBack(TCB* pTcb, CMons& m, const MonsKind& k, TaskFunc pThen = nullptr);

// The knock-back's first test: the counter + 1 past the row's end ends the
// flash and the enemy wanders again, or goes on in pThen (counting on from
// there); true then.
bool IsMonsKnockBackOver(TCB* pTcb, CMons& m, const MonsKind& k, TaskFunc pThen = nullptr);

// Where the push-back would take the ground point: the push-back vector
// shifted right by the row's shift.
void GetMonsPushPoint(const CMons& m, const MonsKind& k, float* pX, float* pY);
// The ground point moves there, unless the row's knock-back wall (else its
// wall box) is blocked there.
void PushMonsBack(CMons& m, const MonsKind& k);

// The knock-back wall of a kind that is pushed through walls.
bool MonsCrossesWalls(float x, float y);

// A pause of five frames: the counter steps twice a frame and the pause is
// over (true) in the frame whose first step passes 10, the sixth. Kinds
// that animate in it tick on the counter after both steps.
constexpr int16_t MONS_PAUSE_END = 10;
constexpr int16_t MONS_PAUSE_FRAME_PERIOD = 8;
bool StepMonsPause(CMons& m);
