#pragma once

#include <cstdint>

#include "scene/framecell.h"
#include "system/task/task.h"

// What the shop items share: paying, the price shown, and the pause before
// an item is sold again.

// True when the gold the hero has, less what it still owes for earlier
// purchases, covers the price.
bool CanPay(int32_t nPrice);
// The price into the pending gold, which the counters task takes a unit a frame.
void Pay(int32_t nPrice);

// The price digits under a shop item at (x, y), in the current process.
void ShowPrice(float x, float y, int32_t nPrice);

// Frames a sold item stays away after the hero left it.
constexpr int32_t SHOP_AWAY_FRAMES = 30;

// The steps after a sale, for a shop item's record T in its task's work area
// (with IsTouched, nCount and pSprite): it stays hidden while it is touched,
// then goes on to pAway,
template <class T>
void ShopWaitUntilLeft(TCB* pTcb, TaskFunc pAway)
{
	T* p = static_cast<T*>(pTcb->pWork);
	if (p->IsTouched()) return;
	p->nCount = 0;
	pTcb->pPool->ChangeTask(pTcb, pAway);
}
// where SHOP_AWAY_FRAMES later it shows again and goes on to pShop, unless
// the hero is back on it: a touch that goes on is paid only once, so it
// waits in pWait for the hero to leave again.
template <class T>
void ShopShowAgain(TCB* pTcb, TaskFunc pWait, TaskFunc pShop)
{
	T* p = static_cast<T*>(pTcb->pWork);
	if (++p->nCount < SHOP_AWAY_FRAMES) return;
	if (p->IsTouched()) {
		pTcb->pPool->ChangeTask(pTcb, pWait);
		return;
	}
	SetSpriteHidden(p->pSprite, false);
	pTcb->pPool->ChangeTask(pTcb, pShop);
}
