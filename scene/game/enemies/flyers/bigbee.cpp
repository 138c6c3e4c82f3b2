#include "scene/game/enemies/flyers/bigbee.h"

#include <cmath>

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/items/drop.h"
#include "scene/game/map/direction.h"
#include "system/process.h"
#include "system/sprite/sprite.h"
#include "system/task/task.h"

namespace {

constexpr FrameCell BIGBEE_CELLS[] = {
	{3, 128, 128, 32, 32},
	{3, 160, 128, 32, 32},
};

constexpr MonsKind BIGBEE = {
	.nHp = 15,
	.fAreaDx = 4,
	.fAreaDy = 4,
	.fAreaW = 24,
	.fAreaH = 24,
	.nHitRules = MONSHIT_ARROW_KILLS | MONSHIT_BOOMERANG_STATE,
	.nKnockEnd = 20,
	.nKnockPace = 1,
	.nKnockShift = 2,
	.pKnockWall = &MonsCrossesWalls,
	.pCells = BIGBEE_CELLS,
	.nFrames = 2,
	.pShadowCell = &MONS_SHADOW_LARGE,
	.pDrop = &DropItemAndTwoGold,
	.pFragment = &CMeatHahen::Create,
	.pWander = &CBigBee::ShootRing,  // where a knock-back ends
	.pStun = &CBigBee::Stun,
	.pKnockBack = &CBigBee::KnockBack,
	.pDie = &CBigBee::Die,
	.bResumeAfresh = true,
};

constexpr int16_t WALK_END = 300;
constexpr int16_t RING_END = 180;
constexpr int16_t STUN_END = 60;
constexpr int16_t AIM_PERIOD = 16;
constexpr int16_t RING_PERIOD = 16;
constexpr float WALK_BOB_STEP = 0.1f;
constexpr float RING_BOB_STEP = 0.4f;
constexpr float BOB_HEIGHT = 16;
constexpr float BODY_DX = -16;
constexpr float BODY_DY = -32;        // over the ground point, at the middle of the bob
constexpr int16_t LOW_BODY_DY = -16;  // while knocked back
constexpr int16_t SHADOW_DX = -16;

// The ring: ten beams from a circle round the body, each straight out. The
// angle is summed in single precision; ten steps stay short of a full turn,
// where an eleventh beam would lie on the first.
constexpr int RING_BEAMS = 10;
constexpr float RING_STEP = 0.6283185f;
constexpr float RING_DX = 8, RING_DY = 8;
constexpr float RING_RADIUS = 8;
constexpr float RING_AIM = 20;
constexpr float BEAM_SPEED = 1.5f;

CBigBee* Record(TCB* pTcb)
{
	return MonsRecord<CBigBee>(pTcb);
}

void PlaceShadow(CBigBee* p)
{
	PlaceMonsShadow(*p, (int16_t)((int32_t)p->fX + SHADOW_DX), (int16_t)p->fY);
}

void PlaceInFlight(CBigBee* p)
{
	PlaceMonsBody(*p, BIGBEE, (int16_t)(int32_t)(p->fX + BODY_DX),
		(int16_t)(int32_t)(p->fY + BODY_DY + BOB_HEIGHT * std::sin(p->fBob)));
	PlaceShadow(p);
}

// The bob, the parts and the wing beat of a flying frame.
void Fly(CBigBee* p, float fBobStep)
{
	p->fBob += fBobStep;
	PlaceInFlight(p);
	if (IsMonsTick(p->nCount, 2)) AdvanceMonsFrame(*p, BIGBEE);
}

void ShootRingOfBeams(const CBigBee* p)
{
	const float bx = p->pBody->cPrm.x + RING_DX, by = p->pBody->cPrm.y + RING_DY;
	float a = 0;
	for (int i = 0; i < RING_BEAMS; ++i, a += RING_STEP) {
		const float c = std::cos(a), s = std::sin(a);
		const float sx = bx + RING_RADIUS * c, sy = by + RING_RADIUS * s;
		monsbeam::CBeam::Create(sx + RING_AIM * c, sy + RING_AIM * s, sx, sy, BEAM_SPEED);
	}
}

}  // namespace

void CBigBee::Create(float x, float y, const char* pLabel)
{
	CreateMons<CBigBee>(&Walk, BIGBEE, x, y, pLabel);
}

void CBigBee::Walk(TCB* pTcb)
{
	CBigBee* p = Record(pTcb);
	if (RunMonsHitBlock(pTcb, *p, BIGBEE)) return;
	if (++p->nCount > WALK_END) {
		RestartMonsState(pTcb, *p, &ShootRing);
		return;
	}
	if (IsMonsTick(p->nCount, AIM_PERIOD))
		// Its point lowered to the hero's middle.
		p->nDir = AimByRandomAxis(p->pBody->cPrm.x, (float)(p->pBody->cPrm.y + MONS_HERO_MIDDLE_DY));
	StepInDir(&p->fX, &p->fY, p->nDir, 1);
	Fly(p, WALK_BOB_STEP);
}

void CBigBee::ShootRing(TCB* pTcb)
{
	CBigBee* p = Record(pTcb);
	if (RunMonsHitBlock(pTcb, *p, BIGBEE)) return;
	if (++p->nCount > RING_END) {
		RestartMonsState(pTcb, *p, &Walk);
		return;
	}
	if (IsMonsTick(p->nCount, RING_PERIOD) && IsMonsOnScreen(*p)) ShootRingOfBeams(p);
	Fly(p, RING_BOB_STEP);
}

void CBigBee::Stun(TCB* pTcb)
{
	CBigBee* p = Record(pTcb);
	if (++p->nCount > STUN_END) {
		RestartMonsState(pTcb, *p, &ShootRing);
		return;
	}
	RunMonsHitBlock(pTcb, *p, BIGBEE);  // a boomerang starts the stun again
}

void CBigBee::KnockBack(TCB* pTcb)
{
	CBigBee* p = Record(pTcb);
	if (StepMonsKnockBack(pTcb, *p, BIGBEE)) return;
	PlaceMonsBody(*p, BIGBEE, (int16_t)(int32_t)(p->fX + BODY_DX), (int16_t)((int32_t)p->fY + LOW_BODY_DY));
	PlaceShadow(p);
}

void CBigBee::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), BIGBEE);
}
