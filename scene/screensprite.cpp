/*
 * Builds a table's sprites in order and undoes the work when one fails: if index 3 cannot be made,
 * sprites 0 to 2 are released before false is returned.
 */
#include "scene/screensprite.h"

bool CreateScreenSprites(const ScreenSpriteDef* pDefs, CScreenSprite** ppSprites, int nCount, int nLayer)
{
	for (int i = 0; i < nCount; ++i) {
		const ScreenSpriteDef& def = pDefs[i];
		ppSprites[i] = CreateFrameSprite<CScreenSprite>(def.cell, def.x, def.y, def.flags, nLayer);
		if (!ppSprites[i]) {
			ReleaseScreenSprites(ppSprites, i);
			return false;
		}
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
