#include "scene/screensprite.h"

#include "system/gos.h"
#include "system/process.h"
#include "system/sprite/spriteflags.h"

bool CreateScreenSprites(const ScreenSpriteDef* pDefs, CScreenSprite** ppSprites, int nCount, int nLayer)
{
	CSpriteMgr& cMgr = GOS.GetContext()->cSpriteMgr;
	for (int i = 0; i < nCount; ++i) {
		CScreenSprite* pSpr = cMgr.Create<CScreenSprite>();
		ppSprites[i] = pSpr;
		if (!pSpr) {
			ReleaseScreenSprites(ppSprites, i);
			return false;
		}
		pSpr->cPrm.x = pDefs[i].x;
		pSpr->cPrm.y = pDefs[i].y;
		SetSpriteRect(pSpr, pDefs[i].rect);
		pSpr->cPrm.flags = pDefs[i].flags;
		cMgr.Register(pSpr, nLayer);
	}
	return true;
}

void ReleaseScreenSprites(CScreenSprite** ppSprites, int nCount)
{
	CSpriteMgr& cMgr = GOS.GetContext()->cSpriteMgr;
	for (int i = 0; i < nCount; ++i) {
		cMgr.Release(ppSprites[i]);
		ppSprites[i] = nullptr;
	}
}

void SetSpriteRect(CScreenSprite* pSpr, const SpriteRect& rect)
{
	pSpr->cPrm.bank = rect.bank;
	pSpr->cPrm.u = rect.u;
	pSpr->cPrm.v = rect.v;
	pSpr->cPrm.w = rect.w;
	pSpr->cPrm.h = rect.h;
}

void SetSpriteHidden(CScreenSprite* pSpr, bool bHidden)
{
	if (bHidden)
		pSpr->cPrm.flags |= SPR_HIDE;
	else
		pSpr->cPrm.flags &= ~SPR_HIDE;
}
