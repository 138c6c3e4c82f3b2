/*
 * Plays three short picture sequences: a small explosion, a smoke cloud and a rising puff. The
 * first two only supply a function from step number to cell and a step count, and leave the timing
 * to StepPictures. The puff has its own step, since it also fades and climbs between pictures.
 */
#include "scene/game/effects/effect.h"

#include "scene/soundslot.h"
#include "system/processsize.h"
#include "system/sound/dsound.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int SMOKE_LAYER = 0;

constexpr int16_t EXPLOSION_MIN_STEPS = 4;
constexpr FrameCell ExplosionMinRow(int k)
{
	return FrameCell{1, (uint16_t)(128 + 32 * k), 128, 32, 32};
}

// Twelve clouds of 32 x 40, four a row from (0, 120), then two wisps.
constexpr int16_t SMOKE_STEPS = 14;
// Step 5 is the second cloud of the second row, at (32, 160); step 13 is the second wisp, at (32,
// 240).
constexpr FrameCell SmokeRow(int k)
{
	return k < 12 ? FrameCell{1, (uint16_t)(32 * (k % 4)), (uint16_t)(120 + 40 * (k / 4)), 32, 40}
				  : FrameCell{1, (uint16_t)(32 * (k - 12)), 240, 32, 16};
}

constexpr int16_t PUFF_STEPS = 4;
constexpr int16_t PUFF_PICTURE_FRAMES = 8;
constexpr int16_t PUFF_RISE_PACE = 4;
constexpr uint8_t PUFF_FADE = 4;
constexpr int PUFF_FAST = 0x1;
constexpr FrameCell PUFF_ROWS[PUFF_STEPS] = {
	{1, 0, 240, 16, 16}, {1, 16, 240, 16, 16}, {1, 32, 240, 16, 16}, {1, 48, 240, 16, 16}};

static_assert(sizeof(CExplosionMin) < P_EFFECT_SIZE.nTcbWorkSize, "a small explosion fits its task's work area");
static_assert(sizeof(CSmoke) < P_EFFECT_SIZE.nTcbWorkSize, "a smoke cloud fits its task's work area");
static_assert(sizeof(CSmokeMin) < P_EFFECT_SIZE.nTcbWorkSize, "a puff fits its task's work area");

}  // namespace

void CExplosionMin::Create(int16_t x, int16_t y)
{
	CEffectScope cScope;
	if (!cScope.IsOpen()) return;
	CExplosionMin* p =
		NewSpriteEffect<CExplosionMin>(&CExplosionMin::Anim, ExplosionMinRow(0), x, y, SPR_PAL8 | SPR_ADD, SMOKE_LAYER);
	if (!p) return;
	p->nTick = 0;
	p->nStep = 0;
	gDSound.Play(SE_CRASH);
}

void CExplosionMin::Anim(TCB* pTcb)
{
	StepPictures(pTcb, EffectWork<CExplosionMin>(pTcb), &ExplosionMinRow, EXPLOSION_MIN_STEPS);
}

void CSmoke::Create(int x, int y)
{
	CEffectScope cScope;
	if (!cScope.IsOpen() || !EFFECT_WORK_FITS(CSmoke)) return;
	CSmoke* p =
		NewSpriteEffect<CSmoke>(&CSmoke::Anim, SmokeRow(0), (int16_t)x, (int16_t)y, SPR_PAL8, SMOKE_LAYER);
	if (!p) return;
	p->nTick = 0;
	p->nStep = 0;
	gDSound.Play(SE_HIT);
}

void CSmoke::Anim(TCB* pTcb)
{
	StepPictures(pTcb, EffectWork<CSmoke>(pTcb), &SmokeRow, SMOKE_STEPS);
}

void CSmokeMin::Create(int x, int y, int bFast)
{
	CEffectScope cScope;
	if (!cScope.IsOpen() || !EFFECT_WORK_FITS(CSmokeMin)) return;
	CSmokeMin* p =
		NewSpriteEffect<CSmokeMin>(&CSmokeMin::Anim, PUFF_ROWS[0], (int16_t)x, (int16_t)y, SPR_ALPHA, SMOKE_LAYER);
	if (!p) return;
	p->nTick = 0;
	p->nStep = 0;
	// Anim tests only the lowest bit of this value, so a fast puff needs that bit set, not just
	// any non-zero number.
	p->nFast = bFast;
}

void CSmokeMin::Anim(TCB* pTcb)
{
	CSmokeMin* p = EffectWork<CSmokeMin>(pTcb);
	CMapSpritePrm& prm = p->pSprite->cPrm;
	++p->nTick;
	// The puff lives 32 ticks and so loses 128 in all; a starting alpha below that would wrap
	// round to nearly opaque.
	prm.alpha = (uint8_t)(prm.alpha - PUFF_FADE);
	// A slow puff climbs 8 pixels in its 32 ticks, a fast one 32.
	if (p->nTick % PUFF_RISE_PACE == 0 || (p->nFast & PUFF_FAST)) --prm.y;
	if (p->nTick % PUFF_PICTURE_FRAMES != 0) return;
	// nTick runs on without a reset, so the pictures change at ticks 8, 16 and 24 and the puff
	// ends at 32.
	if (++p->nStep >= PUFF_STEPS) {
		EndEffect(pTcb, p);
		return;
	}
	ShowFrame(&prm, PUFF_ROWS[p->nStep]);
}
