#include "scene/game/enemies/bosses/chain.h"

#include "system/sound/dsound.h"

bool IsChainHeadStruck(const CHitArea& cArea)
{
	return (cArea.nHit & HIT_BY_PLAYER_ATTACK) && (cArea.nKindRecv & ~HITKIND_SHOTSTOP) != HITKIND_FIRE;
}

void ClinkIfStruck(const CHitArea& cArea)
{
	if (cArea.nHitNew & HIT_BY_PLAYER_ATTACK) gDSound.Play(SE_MONS_CLINK);
}

