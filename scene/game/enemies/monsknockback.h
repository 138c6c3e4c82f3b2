#pragma once

#include "scene/game/enemies/mons.h"

// A knock-back frame up to the placing of the parts, which is the kind's:
// the counter steps by the row's pace and, past the row's end, the flash
// ends and the enemy wanders again, or goes on in pThen (counting on from
// there; true is returned). Until then the frame advances at the row's
// period and the ground point moves by the push-back vector shifted right by
// the row's shift, unless the row's knock-back wall (else its wall box) is
// blocked there.
bool StepMonsKnockBack(TCB* pTcb, CMons& m, const MonsKind& k, TaskFunc pThen = nullptr);
