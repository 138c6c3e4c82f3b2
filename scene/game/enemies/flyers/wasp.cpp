#include "scene/game/enemies/flyers/wasp.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monsburst.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/stage/area.h"
#include "system/sprite/sprite.h"

namespace {

constexpr FrameCell WASP_CELLS[] = {
	{1, 64, 64, 16, 8},
	{1, 64, 72, 16, 8},
};

// It has no life to lose: any player attack kills it. Its ground point is its body's corner.
constexpr MonsKind WASP = {
	.nHp = 1,
	.fAreaW = 8,
	.fAreaH = 8,
	.nWallW = 15,
	.nWallH = 15,
	.pCells = WASP_CELLS,
	.nFrames = 2,
	.pShadowCell = &MONS_SHADOW_SMALL,
	.pFragment = &CBeamHahen::Create,
	.pWander = &CWasp::Wander,
	.pDie = &CWasp::Die,
};

constexpr int16_t EMERGE_END = 60;
constexpr int16_t TURN_PERIOD = 32;
constexpr int16_t SHADOW_DY = 8;
constexpr int DEATH_FRAGMENTS = 2;  // the two upward ones

// Emerging, directions 0..3 are up-left, up-right, down-left, down-right.
constexpr int8_t DIAGONAL_DX[] = {-1, 1, -1, 1};
constexpr int8_t DIAGONAL_DY[] = {-1, -1, 1, 1};

CWasp* Record(TCB* pTcb)
{
	return MonsRecord<CWasp>(pTcb);
}

// The wing beat and the turn every 32 frames, after the counter's step.
void Buzz(CWasp* p)
{
	if (IsMonsTick(p->nCount, 2)) AdvanceMonsFrame(*p, WASP);
	if (IsMonsTick(p->nCount, TURN_PERIOD)) p->nDir = RandomMonsDir();
}

void Place(CWasp* p)
{
	PlaceMonsBody(*p, WASP, (int16_t)p->fX, (int16_t)p->fY);
	PlaceMonsShadow(*p, (int16_t)p->fX, (int16_t)(p->fY + SHADOW_DY));
}

void MoveDiagonally(CWasp* p)
{
	const float x = p->fX, y = p->fY;
	p->fX += DIAGONAL_DX[p->nDir];
	p->fY += DIAGONAL_DY[p->nDir];
	if (!IsMonsWallAt(WASP, p->fX, p->fY)) return;
	p->nDir = RandomMonsDir();
	p->fX = x;
	p->fY = y;
}

}  // namespace

void CWasp::Create(float x, float y, const char* pLabel, int nFlags)
{
	const bool bReleased = (nFlags & WASP_FROM_GRASS) != 0;
	// Its place is the body's, in whole pixels.
	CWasp* p = CreateMons<CWasp>(bReleased ? &Emerge : &Wander, WASP, (float)(int16_t)x, (float)(int16_t)y, pLabel);
	if (p && bReleased) CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_NEUTRAL);
}

void CWasp::Emerge(TCB* pTcb)
{
	CWasp* p = Record(pTcb);
	if (++p->nCount > EMERGE_END) {
		CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_MONS);
		ChangeMonsState(pTcb, &Wander);
		return;
	}
	Buzz(p);
	MoveDiagonally(p);
	Place(p);
}

void CWasp::Wander(TCB* pTcb)
{
	CWasp* p = Record(pTcb);
	if (RunMonsHitBlock(pTcb, *p, WASP)) return;
	++p->nCount;
	Buzz(p);
	if (MoveMonsOrUndo(*p, WASP, 1)) p->nDir = RandomMonsDir();
	Place(p);
}

void CWasp::Die(TCB* pTcb)
{
	CWasp* p = Record(pTcb);
	const int16_t x = p->pBody->cPrm.x, y = p->pBody->cPrm.y;
	ReleaseMonsParts(*p);
	BurstMons(WASP.pFragment, x, y, DEATH_FRAGMENTS);
	if (p->szLabel[0]) StartEvent(p->szLabel);
}
