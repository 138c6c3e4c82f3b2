#include "scene/game/effects/effect.h"

void CFlash::Create(int) {}

void CExplosion::Create(int, int) {}

void CSmoke::Create(int, int) {}

void CSmokeMin::Create(int, int, int) {}

void CFireObj::Create(int16_t, int16_t, int, int) {}

void CStoneHahen::Create(int16_t, int16_t, int) {}

void CMizushibuki::Create(int16_t, int16_t, int, int, int) {}

void CRipple::Create(int16_t, int16_t) {}

void CZanzou::Create(float, float, int, const FrameCell&, int) {}
