#include "scene/game/enemies/demons/demohead.h"

#include "scene/framecell.h"
#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/items/drop.h"
#include "scene/game/map/direction.h"
#include "system/gamedata/appwork.h"
#include "system/gosassert.h"
#include "system/process.h"
#include "system/random.h"
#include "system/task/task.h"

namespace {

// By type, two frames each.
constexpr FrameCell DEMOHEAD_CELLS[] = {
	{1, 192, 208, 16, 32},
	{1, 208, 208, 16, 32},
	{1, 224, 208, 16, 32},
	{1, 240, 208, 16, 32},
};
constexpr int FRAMES_PER_TYPE = 2;

constexpr MonsKind DEMOHEAD = {
	.nHp = 6,
	.fAreaDx = 4,
	.fAreaDy = 4,
	.fAreaW = 8,
	.fAreaH = 24,
	.nKnockEnd = 10,
	.nKnockPace = 2,
	.nKnockShift = 2,
	.nWallW = 15,
	.nWallH = 31,
	.pCells = DEMOHEAD_CELLS,
	.nFrames = FRAMES_PER_TYPE,
	.pDrop = &DropItem,
	.pFragment = &CMeatHahen::Create,
	.pWander = &CDemohead::Patrol,
	.pKnockBack = &CDemohead::KnockBack,
	.pDie = &CDemohead::Die,
};

constexpr int16_t LOOK_PERIOD = 30;  // it looks across when the count passes it
constexpr int16_t SHOOT_END = 60;
constexpr int16_t FIRE_COUNT = 30;
constexpr int FRAME_PERIOD = 8;
// The hero is level with its lower end: rows 24 to 31 of the head against
// the 8 rows over the hero's feet.
constexpr int32_t LEVEL_DY = 24, LEVEL_H = 8;
constexpr int32_t HERO_DY = -8, HERO_H = 8;
// The fireball flies sideways, to the right or to the left by type, its hit
// area on the rows the head looks along, so that it meets the body of a hero
// it saw.
constexpr float FIRE_DY = (float)LEVEL_DY - FIRE_AREA_D;
constexpr float FIRE_SIDE[DEMOHEAD_TYPES] = {1, -1};

CDemohead* Record(TCB* pTcb)
{
	return MonsRecord<CDemohead>(pTcb);
}

void Animate(CDemohead* p)
{
	if (IsMonsTick(p->nCount, FRAME_PERIOD)) p->nFrame = 1 - p->nFrame;
	ShowFrame(&p->pBody->cPrm, DEMOHEAD_CELLS[p->nType * FRAMES_PER_TYPE + p->nFrame]);
}

bool IsHeroLevel(const CDemohead* p)
{
	return IsSpanOverlap((int32_t)p->fY + LEVEL_DY, LEVEL_H, gAPPWORK.PlayerY + HERO_DY, HERO_H) != 0;
}

// Up or down by the step unless the head's box meets a wall there; true when it did.
bool MoveUpDown(CDemohead* p, float fDy)
{
	p->fY += fDy;
	if (!IsMonsWallAt(DEMOHEAD, p->fX, p->fY)) return false;
	p->fY -= fDy;
	return true;
}

}  // namespace

void CDemohead::Create(int nType, float x, float y, const char* pLabel)
{
	if (!GOS_VERIFY(nType >= 0 && nType < DEMOHEAD_TYPES)) return;
	CDemohead* p = CreateMons<CDemohead>(&Patrol, DEMOHEAD, x, y, pLabel);
	if (!p) return;
	p->nType = nType;
	Animate(p);
}

void CDemohead::Patrol(TCB* pTcb)
{
	CDemohead* p = Record(pTcb);
	if (RunMonsHitBlock(pTcb, *p, DEMOHEAD)) return;
	++p->nCount;
	Animate(p);
	if (p->nCount > LOOK_PERIOD) {
		p->nCount = 0;
		if (IsHeroLevel(p) && IsMonsOnScreen(*p)) {
			ChangeMonsState(pTcb, &Shoot);
			return;
		}
		p->nDir = GetRandom() % 2;
	}
	if (MoveUpDown(p, p->nDir == DIRVEC_D ? 1.0f : -1.0f)) p->nDir = 1 - p->nDir;
	PlaceMonsAtPoint(*p, DEMOHEAD);
}

void CDemohead::Shoot(TCB* pTcb)
{
	CDemohead* p = Record(pTcb);
	if (RunMonsHitBlock(pTcb, *p, DEMOHEAD)) return;
	if (++p->nCount > SHOOT_END) {
		ChangeMonsState(pTcb, &Patrol);  // which looks again at once
		return;
	}
	if (p->nCount == FIRE_COUNT) {
		const float sx = p->fX, sy = p->fY + FIRE_DY;
		CFire::Create(sx + FIRE_SIDE[p->nType], sy, sx, sy);
	}
	Animate(p);
}

void CDemohead::KnockBack(TCB* pTcb)
{
	CDemohead* p = Record(pTcb);
	if (IsMonsKnockBackOver(pTcb, *p, DEMOHEAD)) return;
	++p->nCount;
	MoveUpDown(p, (float)(p->cHitArea.nPushY >> DEMOHEAD.nKnockShift));
	PlaceMonsAtPoint(*p, DEMOHEAD);
}

void CDemohead::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), DEMOHEAD);
}
