/*
 * Makes two water effects: a drop that flies off to the left or right while fading, and a ripple
 * that plays six pictures in place while fading. Each has one Create and one task step that lowers
 * the sprite's alpha every frame it lives and ends the effect by its own counter.
 */
#include "scene/game/effects/effect.h"

#include "scene/soundslot.h"
#include "system/processsize.h"
#include "system/sound/dsound.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int DROP_LAYER = 4;
constexpr int16_t DROP_LIFE = 15;
constexpr uint8_t DROP_FADE = 10;
constexpr float DROP_VX = 2.0f;
constexpr float DROP_VY = -1.0f;
constexpr int DROP_TINTED = 0x1;
constexpr uint32_t DROP_TINT = 0xC800B400;
constexpr FrameCell DROP_LEFT_ROW = {1, 0, 112, 16, 16};
constexpr FrameCell DROP_RIGHT_ROW = {1, 16, 112, 16, 16};

constexpr int RIPPLE_LAYER = 10;
constexpr int32_t RIPPLE_LAST_STEP = 5;
constexpr int32_t RIPPLE_PICTURE_FRAMES = 8;
constexpr uint8_t RIPPLE_FADE = 3;
constexpr FrameCell RIPPLE_ROWS[RIPPLE_LAST_STEP + 1] = {{1, 0, 96, 16, 16}, {1, 16, 96, 16, 16},
	{1, 32, 96, 16, 16}, {1, 48, 96, 16, 16}, {1, 64, 96, 16, 16}, {1, 80, 96, 16, 16}};

static_assert(sizeof(CMizushibuki) < P_EFFECT_SIZE.nTcbWorkSize, "a water drop fits its task's work area");
static_assert(sizeof(CRipple) < P_EFFECT_SIZE.nTcbWorkSize, "a ripple fits its task's work area");

}  // namespace

void CMizushibuki::Create(int16_t x, int16_t y, int bLeft, int bSound, int nOption)
{
	CEffectScope cScope;
	if (!cScope.IsOpen() || !EFFECT_WORK_FITS(CMizushibuki)) return;
	const bool bTinted = nOption & DROP_TINTED;
	CMizushibuki* p = NewSpriteEffect<CMizushibuki>(&CMizushibuki::Anim, bLeft ? DROP_LEFT_ROW : DROP_RIGHT_ROW, x,
		y, bTinted ? SPR_ALPHA | SPR_COLOR : SPR_ALPHA, DROP_LAYER);
	if (!p) return;
	// The colour goes with the SPR_COLOR flag given above for the same option; an untinted drop
	// gets neither.
	if (bTinted) p->pSprite->cPrm.color = DROP_TINT;
	p->fX = x;
	p->fY = y;
	p->fVx = bLeft ? -DROP_VX : DROP_VX;
	p->fVy = DROP_VY;
	p->nCount = 0;
	// Played last, so a drop that could not be made is also silent.
	if (bSound) gDSound.Play(SE_SPLASH);
}

void CMizushibuki::Anim(TCB* pTcb)
{
	CMizushibuki* p = EffectWork<CMizushibuki>(pTcb);
	if (++p->nCount > DROP_LIFE) {
		EndEffect(pTcb, p);
		return;
	}
	CMapSpritePrm& prm = p->pSprite->cPrm;
	// Fifteen steps take off 150, so the starting alpha must be at least that or it wraps.
	prm.alpha = (uint8_t)(prm.alpha - DROP_FADE);
	// The drop fades every frame but moves on even counts only: 7 moves, 14 pixels sideways and 7
	// up.
	if (p->nCount % 2 != 0) return;
	p->fX += p->fVx;
	p->fY += p->fVy;
	prm.x = (int16_t)p->fX;
	prm.y = (int16_t)p->fY;
}

void CRipple::Create(int16_t x, int16_t y)
{
	CEffectScope cScope;
	if (!cScope.IsOpen() || !EFFECT_WORK_FITS(CRipple)) return;
	CRipple* p = NewSpriteEffect<CRipple>(&CRipple::Anim, RIPPLE_ROWS[0], x, y, SPR_ALPHA, RIPPLE_LAYER);
	if (!p) return;
	p->nTick = 0;
	p->nStep = 0;
}

// The picture of a step is shown at its end, so the first stays 15 frames.
void CRipple::Anim(TCB* pTcb)
{
	CRipple* p = EffectWork<CRipple>(pTcb);
	++p->nTick;
	// nStep reaches 6 at tick 48, so the ripple ends at tick 49; this test also keeps the index
	// below within RIPPLE_ROWS.
	if (p->nStep > RIPPLE_LAST_STEP) {
		EndEffect(pTcb, p);
		return;
	}
	CMapSpritePrm& prm = p->pSprite->cPrm;
	// Taken off on 48 ticks, 144 in all.
	prm.alpha = (uint8_t)(prm.alpha - RIPPLE_FADE);
	if (p->nTick % RIPPLE_PICTURE_FRAMES == 0) ShowFrame(&prm, RIPPLE_ROWS[p->nStep++]);
}
