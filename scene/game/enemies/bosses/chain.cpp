#include "scene/game/enemies/bosses/chain.h"

#include "scene/game/enemies/monsstep.h"
#include "scene/soundslot.h"
#include "system/sound/dsound.h"
#include "system/task/task.h"

bool IsChainHeadStruck(const CHitArea& cArea)
{
	return (cArea.nHit & HitFrom(HITGROUP_ATTACK)) && (cArea.nKindRecv & ~HITKIND_SHOTSTOP) != HITKIND_FIRE;
}

void ClinkIfStruck(const CHitArea& cArea)
{
	if (cArea.nHitNew & HitFrom(HITGROUP_ATTACK)) gDSound.Play(SE_CLINK);
}

void UnmakeMonsPart(TCB* pTcb, CMons& m)
{
	CHitArea::Unregister(&m.cHitArea);
	ReleaseMonsSprites(m);
	pTcb->pPool->KillTask(pTcb);
}
