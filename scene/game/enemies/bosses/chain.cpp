/*
 * Judges blows on chain enemies: any present attack except fire alone strikes a head, while
 * followers clink on new contacts.
 */
#include "scene/game/enemies/bosses/chain.h"

#include "scene/soundslot.h"
#include "system/sound/dsound.h"

bool IsChainHeadStruck(const CHitArea& cArea)
{
	return (cArea.nHit & HitFrom(HITGROUP_ATTACK)) && (cArea.nKindRecv & ~HITKIND_SHOTSTOP) != HITKIND_FIRE;
}

void ClinkIfStruck(const CHitArea& cArea)
{
	if (cArea.nHitNew & HitFrom(HITGROUP_ATTACK)) gDSound.Play(SE_CLINK);
}

