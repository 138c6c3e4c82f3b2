#include "scene/game/enemies/armed/saikuropusu.h"

#include "scene/game/effects/bom.h"
#include "scene/game/effects/effect.h"
#include "scene/game/enemies/damage.h"
#include "scene/game/enemies/monsblock.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/items/drop.h"
#include "scene/game/map/direction.h"
#include "system/process.h"
#include "system/random.h"
#include "system/task/task.h"

namespace {

constexpr int BOMB_LEFT_CHANCE = 3;  // one death in three leaves a bomb
constexpr int BOMB_PUT = -1;

// Its drop: a bomb put down one time in three, then an item and gold.
void DropBombItemAndGold(int32_t x, int32_t y)
{
	if (GetRandom() % BOMB_LEFT_CHANCE == 0) CBom::Create((float)x, (float)y, BOMB_PUT, 0);
	DropItemAndGold(x, y);
}

// Two walking frames a facing, 32 x 32, drawn 8 above the corner.
constexpr FrameCell CYCLOPS_CELLS[] = {
	{3, 0, 160, 32, 32},
	{3, 32, 160, 32, 32},
	{3, 0, 192, 32, 32},
	{3, 32, 192, 32, 32},
	{3, 64, 160, 32, 32},
	{3, 96, 160, 32, 32},
	{3, 64, 192, 32, 32},
	{3, 96, 192, 32, 32},
};

constexpr MonsKind CYCLOPS = {
	.nHp = 10,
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
	.pCells = CYCLOPS_CELLS,
	.nFrames = 2,
	.pDamage = &CalcMonsDamageArrowWeak,
	.pDrop = &DropBombItemAndGold,
	.pFragment = &CMeatHahen::Create,
	.pWander = &CSaikuropusu::Walk,
	.pKnockBack = &CSaikuropusu::KnockBack,
	.pDie = &CSaikuropusu::Die,
	.bCellsByFacing = true,
	.nKnockFramePeriod = 8,
	.bDeathPuff = true,
	.nBodyOy = -8,
};

constexpr uint32_t HURTING = HITKIND_SWORD | HITKIND_ARROW;
constexpr int16_t WALK_FRAMES = 301;
constexpr int16_t STAND_FRAMES = 180;
constexpr int16_t FRAME_PERIOD = 8;
constexpr int16_t WALK_AIM_PERIOD = 16;
constexpr int16_t STAND_AIM_PERIOD = 64;
constexpr int16_t BOMB_PERIOD = 128;
constexpr float WALK_STEP = 1;

CSaikuropusu* Record(TCB* pTcb)
{
	return MonsBlock<CSaikuropusu>(pTcb);
}

// Only the sword and arrows count; anything else does nothing, silently.
bool RunHits(TCB* pTcb, CSaikuropusu* p)
{
	if (!IsMonsStruck(*p) || !(p->cHitArea.nKindRecv & HURTING)) return false;
	return FollowMonsHit(pTcb, CYCLOPS, HurtMons(*p, CYCLOPS));
}

// The frame every 8 counts, a bomb every 128 on screen, the turn toward the hero.
void Act(CSaikuropusu* p, int16_t nAimPeriod)
{
	AnimateMons(*p, CYCLOPS, FRAME_PERIOD);
	if (IsMonsOnScreen(*p) && IsMonsTick(p->nCount, BOMB_PERIOD)) CBom::Create(p->fX, p->fY, VecToDir8(p->nDir), 0);
	if (IsMonsTick(p->nCount, nAimPeriod)) p->nDir = AimByRandomAxis(p->fX, p->fY);
}

}  // namespace

void CSaikuropusu::Create(float x, float y, const char* pLabel)
{
	CreateMonsBlock<CSaikuropusu>(&Walk, CYCLOPS, x, y, pLabel);
}

void CSaikuropusu::Walk(TCB* pTcb)
{
	CSaikuropusu* p = Record(pTcb);
	if (RunHits(pTcb, p)) return;
	if (++p->nCount == WALK_FRAMES) {
		RestartMonsState(pTcb, *p, &Stand);
		return;
	}
	Act(p, WALK_AIM_PERIOD);
	if (!IsMonsTick(p->nCount, 2)) return;
	if (MoveMonsOrUndo(*p, CYCLOPS, WALK_STEP)) p->nDir = RandomMonsDir();
	PlaceMonsAtPoint(*p, CYCLOPS);
}

void CSaikuropusu::Stand(TCB* pTcb)
{
	CSaikuropusu* p = Record(pTcb);
	if (RunHits(pTcb, p)) return;
	if (++p->nCount > STAND_FRAMES) {
		RestartMonsState(pTcb, *p, &Walk);
		return;
	}
	Act(p, STAND_AIM_PERIOD);
}

// A quarter of the push-back a frame; it walks on counting from where it was.
void CSaikuropusu::KnockBack(TCB* pTcb)
{
	CSaikuropusu* p = Record(pTcb);
	if (StepMonsKnockBack(pTcb, *p, CYCLOPS)) return;
	PlaceMonsAtPoint(*p, CYCLOPS);
}

void CSaikuropusu::Die(TCB* pTcb)
{
	CSaikuropusu* p = Record(pTcb);
	DieMons(*p, CYCLOPS);
	EndMonsBlock(pTcb, nullptr, p);
}
