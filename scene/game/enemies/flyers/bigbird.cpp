/*
 * Steps a bird that patrols vertically, charges sideways when level with the hero, and flies back
 * to its start column. Its position is the body sprite's own whole-pixel corner, which the states
 * move before Place brings the hit area along. Patrol alone sets nFacing; Charge and Return rely
 * on it staying the same, since it tells which side of fStartX the bird is on. Hurt also ends in
 * Return, so a bird hit in mid-charge gets back to its column.
 */
#include "scene/game/enemies/flyers/bigbird.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/items/drop.h"
#include "scene/game/map/direction.h"
#include "system/gamedata/appwork.h"
#include "system/process.h"
#include "system/random.h"
#include "system/sprite/sprite.h"
#include "system/task/task.h"

namespace {

constexpr int32_t FACING_LEFT = 0;
constexpr int32_t FACING_RIGHT = 1;
constexpr int32_t FRAMES = 2;

// Rows [facing][frame].
constexpr FrameCell BIGBIRD_CELLS[] = {
	{3, 0, 224, 32, 32},
	{3, 32, 224, 32, 32},
	{3, 64, 224, 32, 32},
	{3, 96, 224, 32, 32},
};

constexpr MonsKind BIGBIRD = {
	.nHp = 10,
	.fAreaDx = 4,
	.fAreaDy = 4,
	.fAreaW = 8,
	.fAreaH = 24,
	.nAreaKinds = HITKIND_HARD,
	.nHitRules = MONSHIT_FIRE_ONLY | MONSHIT_NEWLY_HIT,
	.nWallW = 15,
	.nWallH = 31,
	.pCells = BIGBIRD_CELLS,
	.nFrames = FRAMES,
	.pDrop = &DropItem,
	.pFragment = &CMeatHahen::Create,
	.pWander = &CBigBird::Patrol,
	.pKnockBack = &CBigBird::Hurt,
	.pDie = &CBigBird::Die,
};

constexpr int16_t BEAT_PERIOD = 16;
constexpr int16_t SPREAD_AT = 30;      // the patrol frame of the spread shot
constexpr int16_t TURN_PERIOD = 128;   // a new vertical direction
constexpr int16_t LOOK_PERIOD = 32;    // a look along its row for the hero
constexpr int16_t HURT_END = 10;
constexpr float CHARGE_REACH = 120;    // from the start column
constexpr int32_t BAND_DY = 8, BAND_H = 16;  // the middle band it looks along
constexpr int32_t HERO_DY = -8, HERO_H = 8;  // the hero's band
constexpr float BEAM_DX = 2, BEAM_DY = 2;
constexpr float BEAM_SPEED = 1.5f;

CBigBird* Record(TCB* pTcb)
{
	return MonsRecord<CBigBird>(pTcb);
}

int16_t& X(CBigBird* p)
{
	// A reference, so callers move the sprite by assigning to it.
	return p->pBody->cPrm.x;
}

int16_t& Y(CBigBird* p)
{
	return p->pBody->cPrm.y;
}

// The hit area follows the body.
void Place(CBigBird* p)
{
	PlaceMonsBody(*p, BIGBIRD, X(p), Y(p));
}

void AdvanceBeat(CBigBird* p)
{
	p->nFrame = (p->nFrame + 1) % FRAMES;
	// The picture changes only on a beat, so a new facing may show up to 15 frames late. Facing
	// right with frame 1 gives cell 1 * 2 + 1 = 3.
	ShowFrame(&p->pBody->cPrm, BIGBIRD_CELLS[p->nFacing * FRAMES + p->nFrame]);
}

// Three beams toward its facing side: up, level and down.
void ShootSpread(const CBigBird* p)
{
	const float fSide = p->nFacing == FACING_RIGHT ? 1.0f : -1.0f;
	const float sx = p->pBody->cPrm.x + fSide * BEAM_DX, sy = p->pBody->cPrm.y + BEAM_DY;
	// The aim points lie one pixel out, which makes the outer beams 45-degree diagonals.
	for (float fDy : {-1.0f, 0.0f, 1.0f}) monsbeam::CBeam::Create(sx + fSide, sy + fDy, sx, sy, BEAM_SPEED);
}

bool IsLevelWithHero(CBigBird* p)
{
	// With the bird at y 100 its band is 108 to 124; a hero at y 120 covers 112 to 120, so they
	// are level.
	return IsSpanOverlap(Y(p) + BAND_DY, BAND_H, gAPPWORK.PlayerY + HERO_DY, HERO_H) != 0;
}

// The vertical patrol moves on odd frames and turns at walls.
void PatrolStep(CBigBird* p)
{
	if (IsMonsTick(p->nCount, 2)) return;
	// Kept to undo a step into a wall; the bird then turns and spends this move standing still.
	const int16_t y = Y(p);
	Y(p) = (int16_t)(y + (p->nDir == DIRVEC_D ? 1 : -1));
	if (IsMonsWallAt(BIGBIRD, X(p), Y(p))) {
		p->nDir = p->nDir == DIRVEC_D ? DIRVEC_U : DIRVEC_D;
		Y(p) = y;
	}
}

}  // namespace

void CBigBird::Create(float x, float y, const char* pLabel)
{
	CBigBird* p = CreateMons<CBigBird>(&Patrol, BIGBIRD, x, y, pLabel);
	// Charge and Return measure from this column.
	if (p) p->fStartX = x;
}

void CBigBird::Patrol(TCB* pTcb)
{
	CBigBird* p = Record(pTcb);
	if (RunMonsHitBlock(pTcb, *p, BIGBIRD)) return;
	++p->nCount;
	p->nFacing = gAPPWORK.PlayerX > X(p) ? FACING_RIGHT : FACING_LEFT;
	if (IsMonsTick(p->nCount, BEAT_PERIOD)) AdvanceBeat(p);
	// Comes two frames before the first look at 32, so a level hero meets the spread and then the
	// charge.
	if (p->nCount == SPREAD_AT) ShootSpread(p);
	if (IsMonsTick(p->nCount, TURN_PERIOD)) p->nDir = GetRandom() % 2;
	// It looks along its row before it moves, toward the side it has just turned to.
	if (IsMonsTick(p->nCount, LOOK_PERIOD) && IsLevelWithHero(p)) {
		RestartMonsState(pTcb, *p, &Charge);
		return;
	}
	PatrolStep(p);
	Place(p);
}

void CBigBird::Charge(TCB* pTcb)
{
	CBigBird* p = Record(pTcb);
	if (RunMonsHitBlock(pTcb, *p, BIGBIRD)) return;
	if (IsMonsTick(++p->nCount, BEAT_PERIOD)) AdvanceBeat(p);
	const bool bRight = p->nFacing == FACING_RIGHT;
	if (bRight ? X(p) > p->fStartX + CHARGE_REACH : X(p) < p->fStartX - CHARGE_REACH) {
		// The limit is tested before the move, so the bird goes one pixel too far and is set back:
		// from column 100 it reaches 221, then returns to 220.
		X(p) = (int16_t)(bRight ? p->fStartX + CHARGE_REACH : p->fStartX - CHARGE_REACH);
		RestartMonsState(pTcb, *p, &Return);
		Place(p);
		return;
	}
	const int16_t x = X(p);
	X(p) = (int16_t)(x + (bRight ? 1 : -1));
	// A wall ends the charge early; the old x is restored before Place so the hit area does not
	// stay in the wall.
	if (IsMonsWallAt(BIGBIRD, X(p), Y(p))) {
		X(p) = x;
		RestartMonsState(pTcb, *p, &Return);
	}
	Place(p);
}

void CBigBird::Return(TCB* pTcb)
{
	CBigBird* p = Record(pTcb);
	if (RunMonsHitBlock(pTcb, *p, BIGBIRD)) return;
	const bool bRight = p->nFacing == FACING_RIGHT;
	// It flies backward, still facing the way it charged, until one pixel past the column, then
	// snaps onto it. No wall test is made on the way.
	if (bRight ? X(p) < p->fStartX : X(p) > p->fStartX) {
		X(p) = (int16_t)p->fStartX;
		RestartMonsState(pTcb, *p, &Patrol);
		Place(p);
		return;
	}
	if (IsMonsTick(++p->nCount, BEAT_PERIOD)) AdvanceBeat(p);
	X(p) = (int16_t)(X(p) + (bRight ? -1 : 1));
	Place(p);
}

void CBigBird::Hurt(TCB* pTcb)
{
	CBigBird* p = Record(pTcb);
	// No hit block runs during the wait. On the 11th frame it fires toward the side it faced when
	// hit, drops the tint and heads back.
	if (++p->nCount <= HURT_END) return;
	ShootSpread(p);
	SetMonsTint(*p, false);
	RestartMonsState(pTcb, *p, &Return);
}

void CBigBird::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), BIGBIRD);
}
