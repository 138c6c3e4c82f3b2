/*
 * Throws up a stone chip that jumps, bounces and drifts slowly in one of eight directions. The
 * record keeps the ground point in fX and fY and the height in cJump; Anim combines them into the
 * sprite's position.
 */
#include "scene/game/effects/effect.h"

#include "system/gosservice/dirtables.h"
#include "system/processsize.h"

namespace {

constexpr int STONE_LAYER = 8;
constexpr float STONE_LAUNCH = 3.0f;
constexpr int STONE_DRIFT_PACE = 4;
constexpr FrameCell STONE_ROW = {1, 88, 64, 8, 8};

// The pixel a stone drifts by, by 8-way direction.
constexpr int8_t DRIFT_X[DIR8_MAX] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int8_t DRIFT_Y[DIR8_MAX] = {0, 1, 1, 1, 0, -1, -1, -1};

static_assert(sizeof(CStoneHahen) < P_EFFECT_SIZE.nTcbWorkSize, "stone debris fits its task's work area");

}  // namespace

void CStoneHahen::Create(int16_t x, int16_t y, int idouVec)
{
	CEffectScope cScope;
	if (!cScope.IsOpen() || !EFFECT_WORK_FITS(CStoneHahen)) return;
	CStoneHahen* p = NewSpriteEffect<CStoneHahen>(&CStoneHahen::Anim, STONE_ROW, x, y, 0, STONE_LAYER);
	if (!p) return;
	p->fX = x;
	p->fY = y;
	p->nDir = idouVec;
	p->nCount = 0;
	p->cJump.Reset();
	p->cJump.Start(STONE_LAUNCH);
}

void CStoneHahen::Anim(TCB* pTcb)
{
	CStoneHahen* p = EffectWork<CStoneHahen>(pTcb);
	++p->nCount;
	// Bound is asked only once Move returns false; the chip ends when both do.
	if (!p->cJump.Move() && !p->cJump.Bound()) {
		EndEffect(pTcb, p);
		return;
	}
	// The range test guards the table lookup; a direction outside 0 to 7 makes the chip bounce on
	// the spot.
	if (p->nCount % STONE_DRIFT_PACE == 0 && p->nDir >= 0 && p->nDir < DIR8_MAX) {
		p->fX += DRIFT_X[p->nDir];
		p->fY += DRIFT_Y[p->nDir];
	}
	p->pSprite->cPrm.x = (int16_t)p->fX;
	p->pSprite->cPrm.y = (int16_t)(p->fY - p->cJump.GetHeight());
}
