/*
 * Runs an eye that alternates between an armoured roaming spell and a vulnerable rest. Each task
 * step runs once a frame, works on the record of its task and leaves by naming the next step: Wait
 * leads to Wander, Wander and Tired lead to each other, and a shield push leads from either to
 * KnockBack, which comes out in Tired. The eye keeps its place in the body sprite's whole-pixel
 * coordinates, so a step moves the body first and the hit area and shadow are then placed from it.
 */
#include "scene/game/enemies/flyers/demoeye.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"

namespace {

// Roaming, two frames; the tired cell. Facing right has its own pictures.
constexpr FrameCell ROAM_CELLS[] = {{1, 0, 48, 16, 16}, {1, 16, 48, 16, 16}};
constexpr FrameCell ROAM_RIGHT_CELLS[] = {{1, 0, 64, 16, 16}, {1, 16, 64, 16, 16}};
constexpr FrameCell TIRED_CELL = {1, 0, 80, 16, 16};
constexpr FrameCell TIRED_RIGHT_CELL = {1, 16, 80, 16, 16};

constexpr MonsKind EYE = {
	.fAreaDx = 4,
	.fAreaDy = 4,
	.fAreaW = 8,
	.fAreaH = 8,
	.nKnockEnd = 10,
	.nKnockPace = 2,
	.nKnockShift = 1,
	.pCells = ROAM_CELLS,
	.nFrames = 2,
	.pShadowCell = &MONS_SHADOW_SMALL,
	.pFragment = &CMeatHahen::Create,
	.pWander = &CDemoEye::Wander,
	.pStun = &CDemoEye::Tired,
	.pKnockBack = &CDemoEye::KnockBack,
	.pDie = &CDemoEye::Die,
};

constexpr int16_t WAIT_FRAMES = 3;
constexpr int16_t ROAM_FRAMES = 120;
constexpr int16_t TIRED_FRAMES = 60;
constexpr int BLINK_PERIOD = 8;
constexpr int ROAM_AIM_PERIOD = 16;
constexpr int TIRED_AIM_PERIOD = 8;
constexpr int16_t SHADOW_DY = 16;

CDemoEye* Record(TCB* pTcb)
{
	return MonsRecord<CDemoEye>(pTcb);
}

void Aim(CDemoEye* p)
{
	// Its point lowered to the hero's middle.
	p->nDir = AimByRandomAxis(p->pBody->cPrm.x, (float)(p->pBody->cPrm.y + MONS_HERO_MIDDLE_DY));
}

// The hit area and the shadow follow the body.
void PlaceParts(CDemoEye* p)
{
	const int16_t x = p->pBody->cPrm.x, y = p->pBody->cPrm.y;
	PlaceMonsBody(*p, EYE, x, y);
	PlaceMonsShadow(*p, x, (int16_t)(y + SHADOW_DY));
}

// Picked anew each frame from nDir, so the resting eye still turns to face right or away from it.
void ShowTired(CDemoEye* p)
{
	ShowFrame(&p->pBody->cPrm, p->nDir == DIRVEC_R ? TIRED_RIGHT_CELL : TIRED_CELL);
}

}  // namespace

void CDemoEye::Create(float x, float y)
{
	CreateMons<CDemoEye>(&Wait, EYE, x, y, nullptr);
}

void CDemoEye::Wait(TCB* pTcb)
{
	CDemoEye* p = Record(pTcb);
	// The count runs off screen too, so an eye that comes into view late starts on that very
	// frame.
	if (++p->nCount >= WAIT_FRAMES && IsMonsOnScreen(*p)) RestartMonsState(pTcb, *p, &Wander);
}

void CDemoEye::Wander(TCB* pTcb)
{
	CDemoEye* p = Record(pTcb);
	if (p->cHitArea.nHitNew & HitFrom(HITGROUP_ATTACK)) gDSound.Play(SE_CLINK);
	// The push is tested before the quake and the time limit, so it wins when they fall on one
	// frame.
	if (IsMonsShieldPushed(*p)) return RestartMonsState(pTcb, *p, &KnockBack);
	if (p->cHitArea.nKindRecv & HITKIND_QUAKE) return RestartMonsState(pTcb, *p, &Tired);
	// Count 120 still roams and 121 rests. Tired has to count from the start again, or its limit
	// of 60 would already be past.
	if (++p->nCount > ROAM_FRAMES) return RestartMonsState(pTcb, *p, &Tired);
	// Flips between 0 and 1, the only valid indices of the two-cell tables.
	if (IsMonsTick(p->nCount, BLINK_PERIOD)) p->nFrame = 1 - p->nFrame;
	ShowFrame(&p->pBody->cPrm, (p->nDir == DIRVEC_R ? ROAM_RIGHT_CELLS : ROAM_CELLS)[p->nFrame]);
	if (IsMonsTick(p->nCount, ROAM_AIM_PERIOD)) Aim(p);
	if (!IsMonsTick(p->nCount, 2)) {
		// StepInDir works on floats, so the whole-pixel place goes out and back through copies.
		float x = p->pBody->cPrm.x, y = p->pBody->cPrm.y;
		StepInDir(&x, &y, p->nDir, 1);
		p->pBody->cPrm.x = (int16_t)x;
		p->pBody->cPrm.y = (int16_t)y;
	}
	PlaceParts(p);
}

void CDemoEye::Tired(TCB* pTcb)
{
	CDemoEye* p = Record(pTcb);
	// Tested before the shield push, so a hit and a push on one frame kill.
	if (p->cHitArea.nHit & HitFrom(HITGROUP_ATTACK)) return KillMons(pTcb, EYE);
	if (IsMonsShieldPushed(*p)) return RestartMonsState(pTcb, *p, &KnockBack);
	if (++p->nCount > TIRED_FRAMES) return RestartMonsState(pTcb, *p, &Wander);
	ShowTired(p);
	// Aimed after the picture is shown, so a new direction shows from the next frame.
	if (IsMonsTick(p->nCount, TIRED_AIM_PERIOD)) Aim(p);
	PlaceParts(p);
}

void CDemoEye::KnockBack(TCB* pTcb)
{
	CDemoEye* p = Record(pTcb);
	if (IsMonsKnockBackOver(pTcb, *p, EYE, &Tired)) return;
	++p->nCount;
	ShowTired(p);
	CMapSpritePrm& b = p->pBody->cPrm;
	// Half the push, rounded down: 4 moves it 2 pixels, -3 moves it -2.
	b.x = (int16_t)(b.x + (p->cHitArea.nPushX >> EYE.nKnockShift));
	b.y = (int16_t)(b.y + (p->cHitArea.nPushY >> EYE.nKnockShift));
	PlaceMonsBody(*p, EYE, b.x, b.y);
}

void CDemoEye::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), EYE);
}
