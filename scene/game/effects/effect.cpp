/*
 * Effect creators that make nothing: each returns at once, with no sprite, task or sound and no
 * switch of process. CEffNumeral::Create is the only one with a result, and that is null whatever
 * the arguments.
 */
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

void CSlimHahen::Create(int16_t, int16_t, float, float) {}

void CMeatHahen::Create(int16_t, int16_t, float, float) {}

void CBeamHahen::Create(int16_t, int16_t, float, float) {}

void CPlayerBeamHahen::Create(int16_t, int16_t, float, float) {}

void CSwordHit::Create(int16_t, int16_t) {}

void CSwordZan::Create(int16_t, int16_t, int) {}

CEffNumeral* CEffNumeral::Create(int16_t, int16_t, int, int, int)
{
	// Null is the documented answer when no number was made, so a caller must test it before using
	// the record.
	return nullptr;
}

void CExplosionMin::Create(int16_t, int16_t) {}

void CFallenLeaf::Create(int16_t, int16_t, int) {}

void CBrightness::Create(int16_t, int16_t) {}

void CLightCircle::Create(int16_t, int16_t) {}
