/*
 * Throws small flying fragments of four kinds, which differ in picture, lifetime and blending.
 * Each Create opens an effect scope, checks the work area and calls MakeFragment, which makes the
 * sprite task and fills its record. All four share the step CHahen::Anim, with the lifetime as a
 * template argument.
 */
#include "scene/game/effects/effect.h"

#include "system/processsize.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int FRAGMENT_LAYER = 8;
constexpr int SOLID_LIFE = 8;  // slime and flesh
constexpr int BEAM_LIFE = 15;

constexpr FrameCell SLIM_ROW = {1, 96, 64, 8, 8};
constexpr FrameCell MEAT_ROW = {1, 96, 72, 8, 8};
constexpr FrameCell BEAM_ROW = {1, 104, 64, 8, 8};
constexpr FrameCell PLAYER_BEAM_ROW = {1, 224, 16, 8, 8};

static_assert(sizeof(CSlimHahen) < P_EFFECT_SIZE.nTcbWorkSize, "a fragment fits its task's work area");

template <class T, int nLife>
void MakeFragment(int16_t x, int16_t y, float fVx, float fVy, const FrameCell& cRow, uint32_t nFlags)
{
	T* p = NewSpriteEffect<T>(&CHahen::Anim<nLife>, cRow, x, y, nFlags, FRAGMENT_LAYER);
	if (!p) return;
	p->fX = x;
	p->fY = y;
	p->fVx = fVx;
	p->fVy = fVy;
	p->nCount = 0;
}

}  // namespace

// The body is in this source file, so the lifetimes it is instantiated for here are 8 and 15;
// another file cannot instantiate a new one by itself.
template <int nLife>
void CHahen::Anim(TCB* pTcb)
{
	CHahen* p = EffectWork<CHahen>(pTcb);
	// With a life of 8 the fragment moves on steps 1 to 8 and ends on the ninth.
	if (++p->nCount > nLife) {
		EndEffect(pTcb, p);
		return;
	}
	// The position is kept in floats so that slow speeds add up: from x 10 at 0.5 a frame the
	// sprite shows 10, 11, 11, 12.
	p->fX += p->fVx;
	p->fY += p->fVy;
	p->pSprite->cPrm.x = (int16_t)p->fX;
	p->pSprite->cPrm.y = (int16_t)p->fY;
}

void CSlimHahen::Create(int16_t x, int16_t y, float fVx, float fVy)
{
	CEffectScope cScope;
	if (!cScope.IsOpen() || !EFFECT_WORK_FITS(CSlimHahen)) return;
	MakeFragment<CSlimHahen, SOLID_LIFE>(x, y, fVx, fVy, SLIM_ROW, 0);
}

void CMeatHahen::Create(int16_t x, int16_t y, float fVx, float fVy)
{
	CEffectScope cScope;
	if (!cScope.IsOpen() || !EFFECT_WORK_FITS(CMeatHahen)) return;
	MakeFragment<CMeatHahen, SOLID_LIFE>(x, y, fVx, fVy, MEAT_ROW, 0);
}

void CBeamHahen::Create(int16_t x, int16_t y, float fVx, float fVy)
{
	CEffectScope cScope;
	if (!cScope.IsOpen() || !EFFECT_WORK_FITS(CBeamHahen)) return;
	MakeFragment<CBeamHahen, BEAM_LIFE>(x, y, fVx, fVy, BEAM_ROW, SPR_ADD);
}

void CPlayerBeamHahen::Create(int16_t x, int16_t y, float fVx, float fVy)
{
	CEffectScope cScope;
	if (!cScope.IsOpen() || !EFFECT_WORK_FITS(CPlayerBeamHahen)) return;
	MakeFragment<CPlayerBeamHahen, BEAM_LIFE>(x, y, fVx, fVy, PLAYER_BEAM_ROW, SPR_ADD);
}
