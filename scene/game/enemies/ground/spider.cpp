#include "scene/game/enemies/ground/spider.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/items/drop.h"

namespace {

constexpr FrameCell SPIDER_CELLS[] = {
	{2, 64, 48, 16, 16},
	{2, 80, 48, 16, 16},
};

constexpr HopperKind SPIDER = {
	.cMons = {
		.nHp = 3,
		.fAreaDx = 4,
		.fAreaDy = 4,
		.fAreaW = 8,
		.fAreaH = 8,
		.nKnockPace = 2,
		.nKnockShift = 1,
		.nWallW = 15,
		.nWallH = 11,
		.pCells = SPIDER_CELLS,
		.nFrames = 2,
		.pShadowCell = &MONS_SHADOW_SMALL,
		.pDrop = &DropItem,
		.pFragment = &CMeatHahen::Create,
		.pWander = &CSpider::Walk,
		.pStun = &CSpider::Stun,
		.pKnockBack = &CSpider::KnockBack,
		.pDie = &CSpider::Die,
	},
	.nShadowDy = 8,
	.eBoomerang = HopperBoomerang::STUN_STATE,
	.fLaunch = 4.0f,
	.fGravity = 0.25f,
	.fRelaunch = 3.0f,
	.fHopStep = 1.5f,
	.fWalkStep = 0.7f,
	.nWalkFramePeriod = 4,
	.pLand = &LandSpider,
	.pWalk = &CSpider::Walk,
	.pHop = &CSpider::Hop,
};

constexpr int16_t STUN_END = 60;
constexpr int16_t FRAME_PERIOD = 8;

CSpider* Record(TCB* pTcb)
{
	return MonsRecord<CSpider>(pTcb);
}

}  // namespace

void CSpider::Create(float x, float y)
{
	CreateHopper<CSpider>(&Hop, SPIDER, x, y);
}

void CSpider::Hop(TCB* pTcb)
{
	CSpider* p = Record(pTcb);
	if (RunHopperAttack(pTcb, *p, SPIDER, &KnockBack)) return;
	StepHopperHop(pTcb, *p, SPIDER);
}

void CSpider::Walk(TCB* pTcb)
{
	CSpider* p = Record(pTcb);
	if (RunHopperAttack(pTcb, *p, SPIDER, &KnockBack)) return;
	StepSpiderWalk(pTcb, *p, SPIDER);
}

// Still for 61 frames; it walks on counting from there, so it hops at the
// walk's next multiple of 64. A boomerang starts the stun again.
void CSpider::Stun(TCB* pTcb)
{
	StepMonsTimedStun(pTcb, *Record(pTcb), SPIDER.cMons, STUN_END);
}

// Thrown back by half the push-back a frame until it lands: at once when it
// was hurt on the ground.
void CSpider::KnockBack(TCB* pTcb)
{
	CSpider* p = Record(pTcb);
	++p->nCount;
	if (!p->cJump.Move()) {
		SetMonsTint(*p, false);
		ChangeMonsState(pTcb, &Walk);
		return;
	}
	++p->nCount;
	if (IsMonsTick(p->nCount, FRAME_PERIOD)) AdvanceMonsFrame(*p, SPIDER.cMons);
	PushMonsBack(*p, SPIDER.cMons);
	PlaceHopper(*p, SPIDER);
}

void CSpider::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), SPIDER.cMons);
}
