#include "scene/game/enemies/armed/snake.h"

#include "scene/game/effects/effect.h"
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

constexpr int32_t KNOCK_WALL_SZ = 15;  // the box at the corner a knock-back meets walls with

// The knock-back meets walls with the whole body's box.
bool IsKnockWall(float x, float y)
{
	return IsMonsBoxBlocked(x, y, KNOCK_WALL_SZ, KNOCK_WALL_SZ);
}

// Two frames a facing; left looks as down, right as up.
constexpr FrameCell SNAKE_CELLS[] = {
	{2, 96, 128, 16, 16},
	{2, 112, 128, 16, 16},
	{2, 128, 128, 16, 16},
	{2, 144, 128, 16, 16},
	{2, 96, 128, 16, 16},
	{2, 112, 128, 16, 16},
	{2, 128, 128, 16, 16},
	{2, 144, 128, 16, 16},
};

constexpr MonsKind SNAKE = {
	.nHp = 3,
	.fAreaW = 16,
	.fAreaH = 16,
	.nHitRules = MONSHIT_BOOMERANG_STUNS,
	.nStunFrames = 150,
	.nKnockEnd = 10,
	.nKnockPace = 2,
	.nKnockShift = 1,
	.pKnockWall = &IsKnockWall,
	.nWallW = 8,
	.nWallH = 8,
	.pCells = SNAKE_CELLS,
	.nFrames = 2,
	.pDrop = &DropItem,
	.pFragment = &CMeatHahen::Create,
	.pWander = &CSnake::Wander,
	.pStun = &CSnake::Stun,
	.pKnockBack = &CSnake::KnockBack,
	.pDie = &CSnake::Die,
	.nWallDx = 4,  // walls stop its middle
	.nWallDy = 4,
	.bCellsByFacing = true,
	.nKnockFramePeriod = 8,
	.bResumeAfresh = true,
};

constexpr int16_t LOOK_AFTER = 31;  // wandering frames before it looks for the hero
constexpr int16_t LINE_ROW_DY = 8;
constexpr int16_t GLARE_FRAMES = 60;
constexpr int16_t FRAME_PERIOD = 8;
constexpr int16_t GLARE_FRAME_PERIOD = 4;
constexpr float WANDER_STEP = 1;
constexpr float CHARGE_STEP = 3;

CSnake* Record(TCB* pTcb)
{
	return MonsRecord<CSnake>(pTcb);
}

}  // namespace

void CSnake::Create(float x, float y, const char* pLabel)
{
	CreateMons<CSnake>(&Wander, SNAKE, x, y, pLabel);
}

void CSnake::Wander(TCB* pTcb)
{
	CSnake* p = Record(pTcb);
	if (RunMonsShieldedHitBlock(pTcb, *p, SNAKE)) return;
	++p->nCount;
	AnimateMons(*p, SNAKE, FRAME_PERIOD);
	if (p->nCount >= LOOK_AFTER) {
		const int32_t nDir = FaceMonsInLine((int32_t)p->fX, (int32_t)p->fY, LINE_ROW_DY);
		if (nDir != DIR_NONE) {
			p->nDir = nDir;
			RestartMonsState(pTcb, *p, &Glare);
			return;
		}
	}
	if (IsMonsTick(p->nCount, 2) && MoveMonsOrUndo(*p, SNAKE, WANDER_STEP)) p->nDir = RandomMonsDir();
	PlaceMonsAtPoint(*p, SNAKE);
}

void CSnake::Glare(TCB* pTcb)
{
	CSnake* p = Record(pTcb);
	if (RunMonsShieldedHitBlock(pTcb, *p, SNAKE)) return;
	++p->nCount;
	AnimateMons(*p, SNAKE, GLARE_FRAME_PERIOD);
	if (p->nCount > GLARE_FRAMES) ChangeMonsState(pTcb, &Charge);
}

// Straight on until its middle meets a wall; it does not stop at the hero.
void CSnake::Charge(TCB* pTcb)
{
	CSnake* p = Record(pTcb);
	if (RunMonsShieldedHitBlock(pTcb, *p, SNAKE)) return;
	++p->nCount;
	AnimateMons(*p, SNAKE, FRAME_PERIOD);
	if (IsMonsTick(p->nCount, 2) && MoveMonsOrUndo(*p, SNAKE, CHARGE_STEP)) {
		p->nDir = RandomMonsDir();
		RestartMonsState(pTcb, *p, &Wander);
	}
	PlaceMonsAtPoint(*p, SNAKE);
}

// Still for 151 frames; it wanders again from a count of 0, so it looks for
// the hero 31 frames later.
void CSnake::Stun(TCB* pTcb)
{
	StepMonsStun(pTcb, *Record(pTcb), SNAKE);
}

void CSnake::KnockBack(TCB* pTcb)
{
	CSnake* p = Record(pTcb);
	if (StepMonsKnockBack(pTcb, *p, SNAKE)) return;
	PlaceMonsAtPoint(*p, SNAKE);
}

void CSnake::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), SNAKE);
}
