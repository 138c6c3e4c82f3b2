/*
 * Draws a stack of additive sprites of one cell at the same spot, so the brightness follows how
 * many layers are visible. Create picks one of two task steps: the slow one starts with the whole
 * stack hidden and reveals layers, the fast one starts with it shown and strips layers away. Both
 * walk the stack with nIndex and time themselves with nCount.
 */
#include "scene/game/effects/effect.h"

#include "scene/soundslot.h"
#include "system/processsize.h"
#include "system/sound/dsound.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int FLASH_DRAW_LAYER = 0;
constexpr int FLASH_PACE = 4;  // the slow flash adds a layer every 4 frames, from the second
constexpr int16_t FLASH_FAST_LIFE = 31;
constexpr FrameCell FLASH_ROW = {8, 0, 0, 160, 120};

static_assert(sizeof(CFlash) < P_EFFECT_SIZE.nTcbWorkSize, "the flash fits its task's work area");

}  // namespace

void CFlash::Create(int nOption)
{
	if (!EFFECT_WORK_FITS(CFlash)) return;
	const bool bFast = nOption & FLASH_FAST;
	CScreenSprite* pSpr[FLASH_LAYER_NUM];
	for (CScreenSprite*& pLayer : pSpr)
		pLayer = CreateFrameSprite<CScreenSprite>(FLASH_ROW, 0, 0, bFast ? SPR_ADD : SPR_HIDE, FLASH_DRAW_LAYER);
	CFlash* p = NewEffectTask<CFlash>(bFast ? &CFlash::AnimFast : &CFlash::Anim,
		{pSpr[0], pSpr[1], pSpr[2], pSpr[3], pSpr[4], pSpr[5], pSpr[6], pSpr[7], pSpr[8], pSpr[9], pSpr[10],
			pSpr[11], pSpr[12]});
	if (!p) return;
	for (int i = 0; i < FLASH_LAYER_NUM; ++i) p->pLayer[i] = pSpr[i];
	p->nCount = 0;
	p->nIndex = 0;
	gDSound.Play(SE_FLASH);
}

void CFlash::Anim(TCB* pTcb)
{
	CFlash* p = EffectWork<CFlash>(pTcb);
	if (++p->nCount % FLASH_PACE != 0) return;
	// Raised before use, so layer 0 stays hidden; with 13 layers the flash ends at count 4 * 13 =
	// 52.
	if (++p->nIndex >= FLASH_LAYER_NUM) {
		EndEffect(pTcb, p);
		return;
	}
	p->pLayer[p->nIndex]->cPrm.flags = SPR_ADD;
}

void CFlash::AnimFast(TCB* pTcb)
{
	CFlash* p = EffectWork<CFlash>(pTcb);
	if (++p->nCount > FLASH_FAST_LIFE) {
		EndEffect(pTcb, p);
		return;
	}
	// Counts 1 to 13 hide one layer each; the task then idles until count 32 ends it.
	if (p->nIndex < FLASH_LAYER_NUM) p->pLayer[p->nIndex++]->cPrm.flags = SPR_HIDE;
}

void CFlash::Release()
{
	for (CScreenSprite* pSpr : pLayer) ReleaseEffectSprites({pSpr});
}
