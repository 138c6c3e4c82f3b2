#pragma once

#include <cstdint>

#include "system/gos.h"
#include "system/process.h"

// One picture of an actor's sprite table: a rectangle of a texture bank
// (only the bank's low byte is used).
struct FrameCell {
	uint16_t nBank;
	uint16_t u, v, w, h;
};

// Shows the picture on a sprite's draw record (screen or map sprite).
template <class TPrm>
void ShowFrame(TPrm* pPrm, const FrameCell& cCell)
{
	pPrm->bank = (uint8_t)cCell.nBank;
	pPrm->u = cCell.u;
	pPrm->v = cCell.v;
	pPrm->w = cCell.w;
	pPrm->h = cCell.h;
}

// A sprite of the current process showing the picture at (x, y) in the
// layer, or null when the sprite pool is empty.
template <class TSprite>
TSprite* CreateFrameSprite(const FrameCell& cCell, int16_t x, int16_t y, uint32_t nFlags, int nLayer)
{
	CSpriteMgr& cSprites = GOS.GetContext()->cSpriteMgr;
	TSprite* pSpr = cSprites.Create<TSprite>();
	if (!pSpr) return nullptr;
	ShowFrame(&pSpr->cPrm, cCell);
	pSpr->cPrm.x = x;
	pSpr->cPrm.y = y;
	pSpr->cPrm.flags = nFlags;
	cSprites.Register(pSpr, nLayer);
	return pSpr;
}
