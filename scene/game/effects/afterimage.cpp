/*
 * Shows one picture as a sprite and lowers its alpha each frame until it reaches 0, which ends the
 * effect.
 */
#include "scene/game/effects/effect.h"

#include "system/processsize.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int32_t AFTERIMAGE_ALPHA = 255;
constexpr int AFTERIMAGE_FRAMES_MAX = 255;  // more would never fade

static_assert(sizeof(CZanzou) < P_EFFECT_SIZE.nTcbWorkSize, "an after-image fits its task's work area");

}  // namespace

void CZanzou::Create(float x, float y, int nFrames, const FrameCell& cRow, int nLayer)
{
	if (!GOS_VERIFY(1<=nFrames && nFrames<=AFTERIMAGE_FRAMES_MAX)) return;
	CEffectScope cScope;
	if (!cScope.IsOpen() || !EFFECT_WORK_FITS(CZanzou)) return;
	CZanzou* p = NewSpriteEffect<CZanzou>(&CZanzou::Anim, cRow, (int16_t)x, (int16_t)y, SPR_ALPHA, nLayer);
	if (!p) return;
	p->nAlpha = AFTERIMAGE_ALPHA;
	// Whole division, so the fade can outlast nFrames: 10 gives a step of 25, alpha 5 after ten
	// frames and 0 on the 11th.
	p->nAlphaStep = AFTERIMAGE_ALPHA / nFrames;
}

void CZanzou::Anim(TCB* pTcb)
{
	CZanzou* p = EffectWork<CZanzou>(pTcb);
	p->nAlpha -= p->nAlphaStep;
	// Clamped before the cast below, where -20 would become 236.
	if (p->nAlpha < 0) p->nAlpha = 0;
	p->pSprite->cPrm.alpha = (uint8_t)p->nAlpha;
	if (p->nAlpha == 0) EndEffect(pTcb, p);
}
