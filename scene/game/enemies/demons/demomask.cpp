#include "scene/game/enemies/demons/demomask.h"

#include <cmath>

#include "scene/framecell.h"
#include "scene/game/effects/effect.h"
#include "scene/game/enemies/damage.h"
#include "scene/game/enemies/monsblast.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsring.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/process.h"
#include "system/sound/dsound.h"
#include "system/sprite/mat33.h"
#include "system/sprite/sprite.h"
#include "system/task/task.h"

namespace {

constexpr FrameCell MASK_CELL = {1, 96, 176, 32, 24};
constexpr FrameCell MOUTH_CELL = {1, 96, 200, 32, 16};
// The pupils roll through the eye's frames while it rests and look open at other times.
constexpr int32_t LOOKING_EYE = MONS_EYE_FRAMES - 1;

// The hurt flash on the face; the shadow stays.
void SetFaceTint(CMons& m, bool bOn);

constexpr MonsKind DEMOMASK = {
	.nHp = 10,
	.fAreaDx = 4,
	.fAreaDy = 4,
	.fAreaW = 24,
	.fAreaH = 24,
	.nHitRules = MONSHIT_NEWLY_HIT,
	.nKnockEnd = 10,
	.nKnockPace = 1,
	.nKnockShift = 1,
	.pKnockWall = &MonsCrossesWalls,
	.pCells = &MASK_CELL,
	.nFrames = 1,
	.pShadowCell = &MONS_SHADOW_LARGE,
	.pDamage = &CalcMonsDamageArrowWeak,
	.pFragment = &CMeatHahen::Create,
	.pWander = &CDemoMask::Walk,
	.pKnockBack = &CDemoMask::KnockBack,
	.pDie = &CDemoMask::Die,
	.bResumeAfresh = true,
	.pTint = &SetFaceTint,
};

constexpr int16_t WALK_END = 120;
constexpr int16_t REST_END = 61;
constexpr int16_t DYING_END = 150;
constexpr int WALK_AIM_PERIOD = 16;
constexpr int EYE_PERIOD = 8;  // the eyes roll and it re-aims
constexpr int BLAST_PERIOD = 16;
constexpr float WALK_BOB_STEP = 0.1f;
constexpr float REST_BOB_STEP = 0.2f;

// The parts from the mask's corner. The pupils look from (8, 6) toward a
// point 12 over the hero's feet, 2.25 pixels across and 2 up or down at most.
constexpr float LOOK_DX = 8, LOOK_DY = 6;
constexpr float PUPIL_REACH_X = 2.25f, PUPIL_REACH_Y = 2;
constexpr int16_t PUPIL_L_DX = 4, PUPIL_R_DX = 20, PUPIL_DY = 6;
constexpr float MOUTH_BOB = 4;
constexpr int16_t MOUTH_DY = 16;
constexpr int16_t SHADOW_DY = 32;
// The fan leaves from under its eyes.
constexpr float FAN_DX = 8, FAN_DY = 10;
constexpr float FAN_STEP = 0.78539819f;  // pi / 4
constexpr float FAN_END = 5.4977875f;    // a little over 7 pi / 4: eight
// Blasts while it dies, within 16 pixels of its corner.
constexpr uint8_t BLAST_SPREAD = 32;

CDemoMask* Record(TCB* pTcb)
{
	return MonsRecord<CDemoMask>(pTcb);
}

int16_t X(const CDemoMask* p)
{
	return p->pBody->cPrm.x;
}
int16_t Y(const CDemoMask* p)
{
	return p->pBody->cPrm.y;
}

void SetFaceTint(CMons& m, bool bOn)
{
	const CDemoMask& c = static_cast<const CDemoMask&>(m);
	for (CMapSprite* pPart : {c.pBody, c.pPupilL, c.pPupilR, c.pMouth}) SetMonsSpriteTint(pPart, bOn);
}

void ShowEyes(CDemoMask* p, int32_t nEye)
{
	ShowFrame(&p->pPupilL->cPrm, MONS_EYE_CELLS[nEye]);
	ShowFrame(&p->pPupilR->cPrm, MONS_EYE_CELLS[nEye]);
}

void PlacePupils(CDemoMask* p)
{
	const int16_t x = X(p), y = Y(p);
	const CVec2 u = Normalize2((float)gAPPWORK.PlayerX - (x + LOOK_DX),
		(float)(gAPPWORK.PlayerY - MONS_HERO_MIDDLE_DY) - (y + LOOK_DY));
	const int16_t dx = (int16_t)(int32_t)(PUPIL_REACH_X * u.x), dy = (int16_t)(int32_t)(PUPIL_REACH_Y * u.y);
	p->pPupilL->cPrm.x = (int16_t)(x + dx + PUPIL_L_DX);
	p->pPupilR->cPrm.x = (int16_t)(x + dx + PUPIL_R_DX);
	p->pPupilL->cPrm.y = p->pPupilR->cPrm.y = (int16_t)(y + dy + PUPIL_DY);
}

// A pushed mask carries its pupils along, still looking where they looked,
// so that they stay in its eye holes.
void CarryPupils(CDemoMask* p, int16_t dx, int16_t dy)
{
	for (CMapSprite* pPupil : {p->pPupilL, p->pPupilR}) {
		pPupil->cPrm.x = (int16_t)(pPupil->cPrm.x + dx);
		pPupil->cPrm.y = (int16_t)(pPupil->cPrm.y + dy);
	}
}

// The mouth bobs by the phase; the shadow lies under the mask.
void PlaceMouthAndShadow(CDemoMask* p)
{
	const int16_t x = X(p), y = Y(p);
	p->pMouth->cPrm.x = x;
	p->pMouth->cPrm.y = (int16_t)(y + (int16_t)(int32_t)(MOUTH_BOB * std::sin(p->fPhase)) + MOUTH_DY);
	PlaceMonsShadow(*p, x, (int16_t)(y + SHADOW_DY));
}

// The mask's corner moves by whole pixels; its area follows.
void MoveTo(CDemoMask* p, float x, float y)
{
	p->fX = x;
	p->fY = y;
	PlaceMonsBody(*p, DEMOMASK, (int16_t)(int32_t)x, (int16_t)(int32_t)y);
}

void Aim(CDemoMask* p)
{
	p->nDir = AimByRandomAxis(X(p), (float)(Y(p) + MONS_HERO_MIDDLE_DY));  // its point lowered to the hero's middle
}

// A new contact of the hero's attacks: SE_BOSS_HIT and the damage; with HP left
// the flash and the knock-back, else the slow death, counting on. True when the state changed.
bool RunHitBlock(TCB* pTcb, CDemoMask* p)
{
	if (!IsMonsAttacked(*p, DEMOMASK)) return false;
	gDSound.Play(SE_BOSS_HIT);
	p->nHp = DEMOMASK.pDamage(p->nHp, p->cHitArea.nKindRecv);
	if (p->nHp > 0) {
		SetMonsFlash(*p, DEMOMASK, true);
		RestartMonsState(pTcb, *p, &CDemoMask::KnockBack);
	} else {
		ChangeMonsState(pTcb, &CDemoMask::Dying);
	}
	return true;
}

void ReleaseFaceParts(CDemoMask* p)
{
	for (CMapSprite** ppPart : {&p->pMouth, &p->pPupilL, &p->pPupilR}) {
		ReleaseMapSprite(*ppPart);
		*ppPart = nullptr;
	}
}

}  // namespace

void CDemoMask::Create(float x, float y, const char* pLabel)
{
	TCB* pTcb = nullptr;
	CDemoMask* p = CreateMonsTask<CDemoMask>(&Walk, &pTcb);
	if (!p) return;
	// The mask is drawn over the mouth and the pupils, which show through its openings.
	const int16_t nx = (int16_t)x, ny = (int16_t)y;
	p->pMouth = CreateFrameSprite<CMapSprite>(MOUTH_CELL, nx, ny, 0, MONS_BODY_LAYER);
	p->pPupilL = CreateFrameSprite<CMapSprite>(MONS_EYE_CELLS[LOOKING_EYE], nx, ny, 0, MONS_BODY_LAYER);
	p->pPupilR = CreateFrameSprite<CMapSprite>(MONS_EYE_CELLS[LOOKING_EYE], nx, ny, 0, MONS_BODY_LAYER);
	if (!p->pMouth || !p->pPupilL || !p->pPupilR) {
		ReleaseFaceParts(p);
		pTcb->pPool->KillTask(pTcb);
		return;
	}
	if (!CreateMonsParts(pTcb, *p, DEMOMASK, x, y, pLabel)) {
		ReleaseFaceParts(p);
		return;
	}
	for (CMapSprite* pPart : {p->pMouth, p->pPupilL, p->pPupilR}) pPart->cPrm.color = MONS_BODY_COLOUR;
	PlacePupils(p);
	PlaceMouthAndShadow(p);
}

void CDemoMask::ShootFan() const
{
	ShootMonsFireRing((float)pBody->cPrm.x + FAN_DX, (float)pBody->cPrm.y + FAN_DY, FAN_STEP, FAN_END);
}

void CDemoMask::Walk(TCB* pTcb)
{
	CDemoMask* p = Record(pTcb);
	if (RunHitBlock(pTcb, p)) return;
	if (++p->nCount > WALK_END) {
		gDSound.Play(SE_WOBBLE);
		p->ShootFan();
		RestartMonsState(pTcb, *p, &Rest);
		return;
	}
	if (IsMonsTick(p->nCount, WALK_AIM_PERIOD)) Aim(p);
	if (IsMonsTick(p->nCount, 2)) return;
	float x = p->fX, y = p->fY;
	StepInDir(&x, &y, p->nDir, 1);
	MoveTo(p, x, y);
	p->fPhase += WALK_BOB_STEP;
	PlacePupils(p);
	PlaceMouthAndShadow(p);
}

void CDemoMask::Rest(TCB* pTcb)
{
	CDemoMask* p = Record(pTcb);
	if (RunHitBlock(pTcb, p)) return;
	if (++p->nCount >= REST_END) {
		ShowEyes(p, LOOKING_EYE);
		RestartMonsState(pTcb, *p, &Walk);
		return;
	}
	if (IsMonsTick(p->nCount, EYE_PERIOD)) {
		p->nEye = (p->nEye + 1) % MONS_EYE_FRAMES;
		ShowEyes(p, p->nEye);
		Aim(p);
	}
	MoveTo(p, p->fX, p->fY);
	p->fPhase += REST_BOB_STEP;
	PlaceMouthAndShadow(p);
}

void CDemoMask::KnockBack(TCB* pTcb)
{
	CDemoMask* p = Record(pTcb);
	if (IsMonsKnockBackOver(pTcb, *p, DEMOMASK)) {  // walking afresh
		p->ShootFan();
		return;
	}
	const int16_t x = X(p), y = Y(p);
	PushMonsBack(*p, DEMOMASK);
	MoveTo(p, p->fX, p->fY);
	CarryPupils(p, (int16_t)(X(p) - x), (int16_t)(Y(p) - y));
	p->fPhase += REST_BOB_STEP;
	PlaceMouthAndShadow(p);
}

void CDemoMask::Dying(TCB* pTcb)
{
	CDemoMask* p = Record(pTcb);
	if (++p->nCount > DYING_END) return KillMons(pTcb, DEMOMASK);
	BlastMonsAtRandom(p->nCount, BLAST_PERIOD, (float)(X(p) - BLAST_SPREAD / 2), (float)(Y(p) - BLAST_SPREAD / 2),
		BLAST_SPREAD, BLAST_SPREAD);
}

void CDemoMask::Die(TCB* pTcb)
{
	CDemoMask* p = Record(pTcb);
	ReleaseFaceParts(p);
	DieMons(*p, DEMOMASK);
}
