#pragma once

#include <cstdint>

#include "scene/framecell.h"
#include "system/task/task.h"

// What the shop items share: paying, the price shown, and the steps of a sale.

// True when the gold the hero has, less what it still owes for earlier
// purchases, covers the price.
bool CanPay(int32_t nPrice);
// The price into the pending gold, which the counters task takes a unit a frame.
void Pay(int32_t nPrice);

// The price digits under a shop item at (x, y), in the current process.
void ShowPrice(float x, float y, int32_t nPrice);

// Frames a sold item stays away after the hero left it.
constexpr int32_t SHOP_AWAY_FRAMES = 30;

// The task steps of a shop item, for a record T in its task's work area with
// IsTouched, Get, nPrice, nCount and pSprite; T may give a sale more to do
// with a Sold of its own.
template <class T>
struct CShopSteps {
	// Touched, paid for and taken by Get: hidden, and on to ShopBlink. A
	// refused item costs nothing.
	static void Shop(TCB* pTcb)
	{
		T* p = static_cast<T*>(pTcb->pWork);
		if (!p->IsTouched() || !CanPay(p->nPrice) || !p->Get()) return;
		p->Sold();
		Pay(p->nPrice);
		SetSpriteHidden(p->pSprite, true);
		pTcb->pPool->ChangeTask(pTcb, &ShopBlink);
	}
	// It stays hidden while it is touched, then goes on to ShopBlinkEnd,
	static void ShopBlink(TCB* pTcb)
	{
		T* p = static_cast<T*>(pTcb->pWork);
		if (p->IsTouched()) return;
		p->nCount = 0;
		pTcb->pPool->ChangeTask(pTcb, &ShopBlinkEnd);
	}
	// where SHOP_AWAY_FRAMES later it shows again and is for sale, unless the
	// hero is back on it: a touch that goes on is paid only once, so it waits
	// in ShopBlink for the hero to leave again.
	static void ShopBlinkEnd(TCB* pTcb)
	{
		T* p = static_cast<T*>(pTcb->pWork);
		if (++p->nCount < SHOP_AWAY_FRAMES) return;
		if (p->IsTouched()) {
			pTcb->pPool->ChangeTask(pTcb, &ShopBlink);
			return;
		}
		SetSpriteHidden(p->pSprite, false);
		pTcb->pPool->ChangeTask(pTcb, &Shop);
	}

	// A sale does nothing beside the gain and the payment.
	void Sold() const {}
};
