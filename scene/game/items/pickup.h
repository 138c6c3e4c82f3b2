#pragma once

#include <algorithm>
#include <cstdint>

#include "scene/framecell.h"
#include "scene/game/map/hitarea.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sprite/sprite.h"
#include "system/task/task.h"

// What the pickups share: how they are made and let go, and how they are touched.

constexpr int PICKUP_TASK_LEVEL = 3;

// The smallest work area of the processes pickups are made in: the enemies'
// and objects' (script lines, drops), the hero's (a broken pot) and the
// effects' (a bush that burns or a wall a bomb breaks).
constexpr uint16_t PICKUP_WORK_SIZE =
	std::min({P_MONS_SIZE.nTcbWorkSize, P_PLAYER_SIZE.nTcbWorkSize, P_EFFECT_SIZE.nTcbWorkSize});

// A sprite of the current process given back; none is left alone.
inline void FreePickupSprite(CMapSprite* pSprite)
{
	if (pSprite) GOS.GetContext()->cSpriteMgr.Release(pSprite);
}

// A pickup's task in the current process with its record T in the work area
// and pSprite showing the picture; null, with neither left behind, when a
// pool is full.
template <class T>
T* CreatePickup(TaskFunc pStep, const FrameCell& cCell, int16_t x, int16_t y, uint32_t nFlags, int nLayer)
{
	CMapSprite* pSprite = CreateFrameSprite<CMapSprite>(cCell, x, y, nFlags, nLayer);
	if (!pSprite) return nullptr;
	TCB* pTcb = CreateTask(pStep, PICKUP_TASK_LEVEL);
	T* p = pTcb ? NewTaskWork<T>(pTcb) : nullptr;
	if (!p) {
		FreePickupSprite(pSprite);
		if (pTcb) pTcb->pPool->KillTask(pTcb);
		return nullptr;
	}
	p->pSprite = pSprite;
	return p;
}

// The last resolution found the hero's body on the area, or a hero attack of
// one of the kinds given.
inline bool IsPickupTouched(const CHitArea& cArea, uint32_t nAttackKinds)
{
	return (cArea.nHit & HitFrom(HITGROUP_PLAYER)) ||
		((cArea.nHit & HitFrom(HITGROUP_ATTACK)) && (cArea.nKindRecv & nAttackKinds));
}

// The record's Release, then its task ends.
template <class T>
void EndPickup(T* p, TCB* pTcb)
{
	p->Release();
	pTcb->pPool->KillTask(pTcb);
}
