#include "scene/game/enemies/armed/goburinking.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monsblock.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/items/drop.h"
#include "scene/game/map/direction.h"
#include "system/process.h"
#include "system/task/task.h"

namespace {

// Two walking frames a facing, 32 x 32, drawn 8 above the corner.
constexpr FrameCell KING_CELLS[] = {
	{3, 128, 160, 32, 32},
	{3, 160, 160, 32, 32},
	{3, 128, 192, 32, 32},
	{3, 160, 192, 32, 32},
	{3, 192, 160, 32, 32},
	{3, 224, 160, 32, 32},
	{3, 192, 192, 32, 32},
	{3, 224, 192, 32, 32},
};
constexpr FrameCell BOOMERANG_CELL = {2, 64, 224, 16, 16};

constexpr MonsKind KING = {
	.nHp = 20,
	.fAreaDx = 4,
	.fAreaDy = -4,
	.fAreaW = 24,
	.fAreaH = 24,
	.nAreaKinds = HITKIND_HEAVY,
	.nKnockEnd = 10,
	.nKnockPace = 2,
	.nKnockShift = 2,
	// Walls meet its feet, the body below the 8 pixels it rises over its corner.
	.nWallW = 31,
	.nWallH = 23,
	.pCells = KING_CELLS,
	.nFrames = 2,
	.pDrop = &DropItemAndGold,
	.pFragment = &CMeatHahen::Create,
	.pWander = &CGoburinKing::Walk,
	.pKnockBack = &CGoburinKing::KnockBack,
	.pDie = &CGoburinKing::Die,
	.bTagsBlock = true,
	.bCellsByFacing = true,
	.nKnockFramePeriod = 8,
	.bResumeAfresh = true,
	.bDeathPuff = true,
	.nBodyOy = -8,
};

constexpr int16_t WALK_FRAMES = 120;
constexpr int16_t WIND_UP_FRAMES = 21;
constexpr int16_t FLEE_FRAMES = 60;
constexpr int16_t FRAME_PERIOD = 8;
constexpr int16_t FLEE_FRAME_PERIOD = 4;
constexpr int16_t WALK_AIM_PERIOD = 16;
constexpr int16_t WIND_UP_AIM_PERIOD = 8;
constexpr int16_t WAIT_AIM_PERIOD = 4;
constexpr int16_t FLEE_AIM_PERIOD = 8;
constexpr float WALK_STEP = 1;
constexpr float FLEE_STEP = 2;
// The hero is compared with the middle of the body, 12 above its own point.
constexpr float KING_MIDDLE = 16;  // from its top-left, on both axes
constexpr int16_t HELD_DX = 16, HELD_DY = 8;
constexpr int16_t THROW_D = 16;
constexpr int HOMING = -1;

CGoburinKing* Record(TCB* pTcb)
{
	return MonsBlock<CGoburinKing>(pTcb);
}

// Every blow hurts; hurt, the king is knocked back and goes on in pThen. True when the step ends here.
bool RunHits(TCB* pTcb, CGoburinKing* p, TaskFunc pThen)
{
	if (!IsMonsStruck(*p)) return false;
	if (HurtMons(*p, KING) == MonsHit::KILLED) {
		KillMons(pTcb, KING);
		return true;
	}
	p->pReturnState = pThen;
	ChangeMonsState(pTcb, &CGoburinKing::KnockBack);
	return true;
}

// From its middle, lowered to the hero's middle.
int32_t TowardHero(const CGoburinKing* p)
{
	return AimByRandomAxis(p->fX + KING_MIDDLE, p->fY + KING_MIDDLE + MONS_HERO_MIDDLE_DY);
}

// The boomerang it holds goes with it from its first step, drawn over the
// body whichever way the king faces.
void PlaceHeld(CGoburinKing* p)
{
	PlaceMonsWeapon(p->cArms, (int16_t)((int16_t)p->fX + HELD_DX), (int16_t)((int16_t)p->fY + HELD_DY),
		BOOMERANG_CELL);
}

void Move(CGoburinKing* p, float fStep)
{
	if (MoveMonsOrUndo(*p, KING, fStep)) p->nDir = RandomMonsDir();
	PlaceMonsAtPoint(*p, KING);
}

}  // namespace

void CGoburinKing::Create(float x, float y, const char* pLabel)
{
	TCB* pTcb = nullptr;
	CGoburinKing* p = CreateMonsBlock<CGoburinKing>(&Walk, KING, x, y, pLabel, &pTcb);
	if (!p) return;
	if (!CreateMonsWeapon(p->cArms, BOOMERANG_CELL, (int16_t)x, (int16_t)y, 0)) AbandonMonsBlock(pTcb, p);
}

void CGoburinKing::Walk(TCB* pTcb)
{
	CGoburinKing* p = Record(pTcb);
	if (RunHits(pTcb, p, &Flee)) return;
	if (++p->nCount > WALK_FRAMES) {
		RestartMonsState(pTcb, *p, &WindUp);
		return;
	}
	AnimateMons(*p, KING, FRAME_PERIOD);
	if (IsMonsTick(p->nCount, WALK_AIM_PERIOD)) p->nDir = TowardHero(p);
	if (IsMonsTick(p->nCount, 2)) Move(p, WALK_STEP);
	PlaceHeld(p);
}

// Standing 20 frames; then, on screen, the throw. Off screen it walks on.
void CGoburinKing::WindUp(TCB* pTcb)
{
	CGoburinKing* p = Record(pTcb);
	if (RunHits(pTcb, p, &Flee)) return;
	if (++p->nCount < WIND_UP_FRAMES) {
		AnimateMons(*p, KING, FRAME_PERIOD);
		if (IsMonsTick(p->nCount, WIND_UP_AIM_PERIOD)) p->nDir = TowardHero(p);
		return;
	}
	if (!IsMonsOnScreen(*p)) {
		RestartMonsState(pTcb, *p, &Walk);
		return;
	}
	ThrowMonsBoomerang(*p, p->cArms, (int16_t)(p->fX + THROW_D), (int16_t)(p->fY + THROW_D), HOMING);
	RestartMonsState(pTcb, *p, &WaitBoomerang);
}

void CGoburinKing::WaitBoomerang(TCB* pTcb)
{
	CGoburinKing* p = Record(pTcb);
	if (!p->cArms.bBoomerangOut) {
		ShowMonsWeapon(p->cArms, true);
		RestartMonsState(pTcb, *p, &Walk);
		return;
	}
	if (RunHits(pTcb, p, &WaitBoomerang)) return;
	++p->nCount;
	AnimateMons(*p, KING, FRAME_PERIOD);
	if (IsMonsTick(p->nCount, WAIT_AIM_PERIOD)) p->nDir = TowardHero(p);
}

void CGoburinKing::Flee(TCB* pTcb)
{
	CGoburinKing* p = Record(pTcb);
	if (RunHits(pTcb, p, &Flee)) return;
	if (++p->nCount > FLEE_FRAMES) {
		RestartMonsState(pTcb, *p, &WindUp);
		return;
	}
	AnimateMons(*p, KING, FLEE_FRAME_PERIOD);
	if (IsMonsTick(p->nCount, FLEE_AIM_PERIOD)) p->nDir = VecOpposite(TowardHero(p));
	Move(p, FLEE_STEP);
	PlaceHeld(p);
}

// A quarter of the push-back a frame; then where it was hurt from, counting from 0.
void CGoburinKing::KnockBack(TCB* pTcb)
{
	CGoburinKing* p = Record(pTcb);
	if (StepMonsKnockBack(pTcb, *p, KING, p->pReturnState)) return;
	PlaceMonsAtPoint(*p, KING);
	PlaceHeld(p);
}

void CGoburinKing::Die(TCB* pTcb)
{
	CGoburinKing* p = Record(pTcb);
	ReleaseMonsArms(p->cArms);
	DieMons(*p, KING);
	EndMonsBlock(pTcb, nullptr, p);
}
