#pragma once

#include <cstdint>

#include "system/gos.h"
#include "system/process.h"
#include "system/sprite/spriteflags.h"

class CMapQuad;
class CMapSprite;

// One picture of a sprite: a rectangle of a texture bank (only the bank's
// low byte is used).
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

// Sets or clears a flag of a drawable of any kind.
template <class TSprite>
void SetSpriteFlag(TSprite* pSpr, uint32_t nFlag, bool bOn)
{
	if (bOn)
		pSpr->cPrm.flags |= nFlag;
	else
		pSpr->cPrm.flags &= ~nFlag;
}

// Hides or shows a drawable of any kind.
template <class TSprite>
void SetSpriteHidden(TSprite* pSpr, bool bHidden)
{
	SetSpriteFlag(pSpr, SPR_HIDE, bHidden);
}

// A shown drawable is hidden, a hidden one shown: a blink's step.
template <class TSprite>
void ToggleSpriteHidden(TSprite* pSpr)
{
	pSpr->cPrm.flags ^= SPR_HIDE;
}

// A drawable of the current process moves to the end of a layer.
template <class TSprite>
void RelinkSprite(TSprite* pSpr, int nLayer)
{
	CSpriteMgr& cSprites = GOS.GetContext()->cSpriteMgr;
	cSprites.Unregister(pSpr);
	cSprites.Register(pSpr, nLayer);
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

// Unregisters and releases a drawable of the current process; null is skipped.
void ReleaseMapSprite(CMapSprite* pSprite);
void ReleaseMapQuad(CMapQuad* pQuad);
