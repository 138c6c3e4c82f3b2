/*
 * Builds the guardian from three sprites, a hit area and a chain of flail parts, and runs it as a
 * task alternating between Wander and Rest. The body sprite holds the only stored position: Wander
 * moves it, and Place derives pupil, shadow, hit area and flail root from it. Blows are read only
 * to ring, and neither state ends the task.
 */
#include "scene/game/enemies/bosses/godeye.h"

#include "scene/framecell.h"
#include "scene/game/enemies/mons.h"
#include "scene/game/enemies/monsblock.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/map/direction.h"
#include "scene/game/objects/hazards/hazard.h"
#include "scene/game/objects/hazards/takansetu.h"
#include "system/gamedata/appwork.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr FrameCell BODY_CELL = {1, 96, 216, 32, 24};
constexpr int32_t BLINK_OPEN = MONS_EYE_FRAMES - 1;
constexpr int BODY_LAYER = 7, PUPIL_LAYER = 8;

constexpr float AREA_D = 4, AREA_W = 24, AREA_H = 16;
// The pupil leans toward the hero from its place in the eye, seen from this point of it.
constexpr float PUPIL_LEAN = 2.8f;
constexpr int PUPIL_DX = 12, PUPIL_DY = 8;
constexpr float LOOK_DX = 8, LOOK_DY = 18;
constexpr int16_t SHADOW_DY = 22;
// The flail turns round this point of the eye, its first part this far from it.
constexpr float FLAIL_DX = 16, FLAIL_DY = 14, FLAIL_REACH = 10;
constexpr float FLAIL_STEP = 0.1f;
constexpr float FIRST_LINK = 6, LINK = 12;
constexpr int FLAIL_PARTS = 3;

constexpr int16_t WANDER_FRAMES = 300, REST_END = 121;
constexpr int16_t TURN_PERIOD = 128, MOVE_PERIOD = 4, BLINK_PERIOD = 8;

CGodEye* Record(TCB* pTcb)
{
	return MonsBlock<CGodEye>(pTcb);
}

}  // namespace

void CGodEye::Create(float x, float y)
{
	TCB* pTcb = nullptr;
	CGodEye* p = CreateMonsBlockTask<CGodEye>(&Wander, &pTcb);
	if (!p) return;
	const int16_t sx = (int16_t)x, sy = (int16_t)y;
	p->pPupil = CreateFrameSprite<CMapSprite>(MONS_EYE_CELLS[BLINK_OPEN], sx, sy, 0, PUPIL_LAYER);
	p->pBody = CreateFrameSprite<CMapSprite>(BODY_CELL, sx, sy, 0, BODY_LAYER);
	p->pShadow = CreateFrameSprite<CMapSprite>(MONS_SHADOW_LARGE, sx, sy, SPR_ALPHA, MONS_SHADOW_LAYER);
	// All three sprites or nothing, because Place uses each of them without a check.
	if (!p->pPupil || !p->pBody || !p->pShadow) {
		ReleaseMapSprite(p->pPupil);
		ReleaseMapSprite(p->pBody);
		ReleaseMapSprite(p->pShadow);
		EndMonsBlock(pTcb, nullptr, p);
		return;
	}
	p->pPupil->cPrm.color = MONS_BODY_COLOUR;
	p->pBody->cPrm.color = MONS_BODY_COLOUR;
	p->pShadow->cPrm.alpha = MONS_SHADOW_ALPHA;
	CHitArea::Init(&p->cHitArea, x + AREA_D, y + AREA_D, AREA_W, AREA_H, HITKIND_HARD);
	CHitArea::Register(&p->cHitArea, HITGROUP_MONS);
	p->Place();  // it may be made while its process waits: every part is where it belongs from the start
	// Each part hangs from the matrix returned for the part before it, the first from cFlail in
	// this record, so the record must stay put while the flail lives.
	CMat33* pLink = CTakansetu::Create00(&p->cFlail, FIRST_LINK, 0);
	for (int i = 1; i < FLAIL_PARTS && pLink; ++i) pLink = CTakansetu::Create00(pLink, LINK, 0);
}

void CGodEye::Update()
{
	fFlailAngle += FLAIL_STEP;
	Place();
}

void CGodEye::Place()
{
	const int16_t bx = pBody->cPrm.x, by = pBody->cPrm.y;
	cHitArea.x = bx + AREA_D;
	cHitArea.y = by + AREA_D;
	const CVec2 n = Normalize2((float)gAPPWORK.PlayerX - bx - LOOK_DX, (float)gAPPWORK.PlayerY - (by + LOOK_DY));
	// The cast cuts toward zero, so the lean is at most 2 pixels: a hero straight to the right
	// gives 2.8, hence bx + 2 + 12.
	pPupil->cPrm.x = (int16_t)(bx + (int)(PUPIL_LEAN * n.x) + PUPIL_DX);
	pPupil->cPrm.y = (int16_t)(by + (int)(PUPIL_LEAN * n.y) + PUPIL_DY);
	pShadow->cPrm.x = bx;
	pShadow->cPrm.y = (int16_t)(by + SHADOW_DY);
	// Applied left to right: out by the reach, round by the angle, then onto the eye. At angle 0
	// the root lies at (bx + 26, by + 14).
	cFlail = Mul33(Mul33(MakeTranslate33(FLAIL_REACH, 0), MakeRotate33(fFlailAngle)),
		MakeTranslate33(bx + FLAIL_DX, by + FLAIL_DY));
}

void CGodEye::ShowBlink()
{
	ShowFrame(&pPupil->cPrm, MONS_EYE_CELLS[nBlink]);
}

void CGodEye::Wander(TCB* pTcb)
{
	CGodEye* p = Record(pTcb);
	RingWhenStruck(p->cHitArea);
	if (++p->nCount > WANDER_FRAMES) {
		RestartMonsState(pTcb, *p, &Rest);
		return;
	}
	CMapSpritePrm& b = p->pBody->cPrm;
	if (IsMonsTick(p->nCount, TURN_PERIOD)) p->nDir = AimByRandomAxis(b.x, (float)(b.y + MONS_HERO_MIDDLE_DY));
	// The frames between moves skip Update too, so the flail turns 0.1 radian per 4 frames here
	// but per frame in Rest.
	if (!IsMonsTick(p->nCount, MOVE_PERIOD)) return;
	switch (p->nDir) {
	case DIRVEC_D: ++b.y; break;
	case DIRVEC_U: --b.y; break;
	case DIRVEC_L: --b.x; break;
	default: ++b.x; break;
	}
	p->Update();
}

void CGodEye::Rest(TCB* pTcb)
{
	CGodEye* p = Record(pTcb);
	RingWhenStruck(p->cHitArea);
	// nBlink is kept between rests and may stop on any frame, so the open pupil is shown
	// explicitly before wandering again.
	if (++p->nCount >= REST_END) {
		ShowFrame(&p->pPupil->cPrm, MONS_EYE_CELLS[BLINK_OPEN]);
		RestartMonsState(pTcb, *p, &Wander);
		return;
	}
	if (IsMonsTick(p->nCount, BLINK_PERIOD)) {
		p->nBlink = (p->nBlink + 1) % MONS_EYE_FRAMES;
		p->ShowBlink();
	}
	p->Update();
}
