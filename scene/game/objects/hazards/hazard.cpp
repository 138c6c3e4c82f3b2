/*
 * Gives hazards a turn-round, a sound for blocked attacks and a one-call area setup.
 */
#include "scene/game/objects/hazards/hazard.h"

#include "scene/game/map/direction.h"
#include "scene/game/objects/solidobject.h"
#include "scene/soundslot.h"
#include "system/sound/dsound.h"

int32_t ReverseDir(int32_t nDir)
{
	// Flipping the lowest bit swaps 0 with 1 and 2 with 3.
	return nDir >= DIRVEC_D && nDir <= DIRVEC_R ? nDir ^ 1 : nDir;
}

void RingWhenStruck(const CHitArea& cArea)
{
	if (cArea.nHitNew & HitFrom(HITGROUP_ATTACK)) gDSound.Play(SE_CLINK);
}

void RegisterHazardArea(CHitArea* pArea, float x, float y, float w, float h, uint32_t nKind, int32_t nGroup)
{
	CHitArea::Init(pArea, x, y, w, h, nKind);
	CHitArea::Register(pArea, nGroup);
}
