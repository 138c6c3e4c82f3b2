/*
 * Makes sprites that show a rectangle of a texture bank and switches their visibility. Visibility
 * is the single SPR_HIDE flag in the sprite's parameters, so CreateSceneSprite sets it through
 * ShowSceneSprite before registering, and a switch leaves the other flags alone.
 */
#include "scene/scenesprite.h"

#include "system/gos.h"
#include "system/process.h"
#include "system/sprite/spriteflags.h"

CScreenSprite* CreateSceneSprite(uint8_t nBank, uint16_t u, uint16_t v, uint16_t w, uint16_t h, int16_t x,
	int16_t y, int nLayer, bool bShown)
{
	CSpriteMgr& cMgr = GOS.GetContext()->cSpriteMgr;
	CScreenSprite* pSpr = cMgr.Create<CScreenSprite>();
	CSpritePrm& p = pSpr->cPrm;
	p.bank = nBank;
	p.u = u;
	p.v = v;
	p.w = w;
	p.h = h;
	p.x = x;
	p.y = y;
	ShowSceneSprite(pSpr, bShown);
	cMgr.Register(pSpr, nLayer);
	return pSpr;
}

void ShowSceneSprite(CScreenSprite* pSpr, bool bShown)
{
	if (bShown) pSpr->cPrm.flags &= ~SPR_HIDE;
	else pSpr->cPrm.flags |= SPR_HIDE;
}

bool IsSceneSpriteShown(const CScreenSprite* pSpr)
{
	return !(pSpr->cPrm.flags & SPR_HIDE);
}
