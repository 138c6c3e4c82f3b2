/*
 * Binds the big spider to the shared hopper code: a constant table holds its numbers and
 * callbacks, and each task state fetches the record and passes both on. Hop and Walk test for
 * attacks first, then take one step, which itself switches between the two. A blow leads to Hurt,
 * which ends in Walk even when it struck in mid-hop, or to Die.
 */
#include "scene/game/enemies/ground/bigspider.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/items/drop.h"

namespace {

constexpr FrameCell BIGSPIDER_CELLS[] = {
	{3, 64, 128, 32, 32},
	{3, 96, 128, 32, 32},
};

void Shoot(CHopper& m);

// With CLINK a boomerang returns before any stun field is read, so neither stun frames nor a stun
// state is set.
constexpr HopperKind BIGSPIDER = {
	.cMons = {
		.nHp = 4,
		.fAreaDx = 4,
		.fAreaDy = 4,
		.fAreaW = 24,
		.fAreaH = 24,
		.nKnockEnd = 10,
		.nKnockPace = 1,
		.nKnockShift = 1,
		.nWallW = 15,
		.nWallH = 11,
		.pCells = BIGSPIDER_CELLS,
		.nFrames = 2,
		.pShadowCell = &MONS_SHADOW_LARGE,
		.pDrop = &DropTwoGold,
		.pFragment = &CMeatHahen::Create,
		.pWander = &CBigSpider::Walk,
		.pKnockBack = &CBigSpider::Hurt,
		.pDie = &CBigSpider::Die,
		.bResumeAfresh = true,
	},
	.nShadowDy = 16,
	.eBoomerang = HopperBoomerang::CLINK,
	.fLaunch = 2.0f,
	.fGravity = 0.125f,
	.fRelaunch = 2.0f,
	.fHopStep = 1.0f,
	.fWalkStep = 0.6f,
	.nWalkFramePeriod = 8,
	.pShoot = &Shoot,
	.pLand = &LandSpider,
	.pWalk = &CBigSpider::Walk,
	.pHop = &CBigSpider::Hop,
};

constexpr float BEAM_SPEED = 1.5f;
constexpr float BEAM_DX = 8, BEAM_DY = 8;  // from the ground point

CBigSpider* Record(TCB* pTcb)
{
	return MonsRecord<CBigSpider>(pTcb);
}

void Shoot(CHopper& m)
{
	// Starts from the ground point: jump height is not subtracted, even when a hurt ends in the
	// air.
	ShootAtHero<monsbeam::CBeam>(m.fX + BEAM_DX, m.fY + BEAM_DY, BEAM_SPEED);
}

}  // namespace

void CBigSpider::Create(float x, float y)
{
	CreateHopper<CBigSpider>(&Hop, BIGSPIDER, x, y);
}

void CBigSpider::Hop(TCB* pTcb)
{
	CBigSpider* p = Record(pTcb);
	// True means the next state is already set; stepping on could overwrite it.
	if (RunHopperAttack(pTcb, *p, BIGSPIDER, &Hurt)) return;
	StepHopperHop(pTcb, *p, BIGSPIDER);
}

void CBigSpider::Walk(TCB* pTcb)
{
	CBigSpider* p = Record(pTcb);
	if (RunHopperAttack(pTcb, *p, BIGSPIDER, &Hurt)) return;
	StepSpiderWalk(pTcb, *p, BIGSPIDER);
}

// It hangs still, flashing, for 10 frames, then fires at the hero and walks on.
void CBigSpider::Hurt(TCB* pTcb)
{
	CBigSpider* p = Record(pTcb);
	if (!IsMonsKnockBackOver(pTcb, *p, BIGSPIDER.cMons, &Walk)) return;
	// Reached only when the pause has ended, so each hurt fires at most one beam.
	if (IsMonsOnScreen(*p)) Shoot(*p);
}

void CBigSpider::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), BIGSPIDER.cMons);
}
