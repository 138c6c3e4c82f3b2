/*
 * Runs the bug's states on top of the shared hopper steps. Idle tests attack, shield and stun in
 * that order, then turns toward the hero and may start a hop. A stun is first only noted in nStun;
 * it becomes the Stun state through TestStun on the ground or LandBug at the end of a hop. A hurt
 * has separate ground and air states, so that a bug struck in the air can finish its hop.
 */
#include "scene/game/enemies/ground/bug.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/items/drop.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/random.h"
#include "system/sound/dsound.h"

namespace {

constexpr FrameCell BUG_CELLS[] = {
	{1, 32, 48, 16, 16},
	{1, 48, 48, 16, 16},
};

void LandBug(TCB* pTcb, CHopper& m, const HopperKind& k);

constexpr HopperKind BUG = {
	.cMons = {
		.nHp = 2,
		.fAreaDx = 4,
		.fAreaDy = 4,
		.fAreaW = 8,
		.fAreaH = 8,
		.nHitRules = MONSHIT_BOOMERANG_STUNS,
		.nStunFrames = 150,
		.nKnockEnd = 10,
		.nKnockPace = 2,
		.nKnockShift = 1,
		.nWallW = 16,
		.nWallH = 16,
		.pCells = BUG_CELLS,
		.nFrames = 2,
		.pShadowCell = &MONS_SHADOW_SMALL,
		.pDrop = &DropItem,
		.pFragment = &CSlimHahen::Create,
		.pWander = &CBug::Idle,
		.pStun = &CBug::Stun,
		.pKnockBack = &CBug::KnockBack,
		.pDie = &CBug::Die,
	},
	.nShadowDy = 8,
	.bAreaAtPoint = true,
	.fLaunch = 4.0f,
	.fGravity = 0.25f,
	.fRelaunch = 4.0f,
	.fHopStep = 0.75f,
	.pLand = &LandBug,
	.pHop = &CBug::Hop,
};

constexpr int16_t FRAME_PERIOD = 8;
constexpr int16_t FACE_PERIOD = 16;
// At a facing every 16 frames this makes a wait of 64 frames on average.
constexpr uint32_t HOP_CHANCE = 4;  // one in four at each facing

CBug* Record(TCB* pTcb)
{
	return MonsRecord<CBug>(pTcb);
}

void LandBug(TCB* pTcb, CHopper& m, const HopperKind&)
{
	// A stun noted during the hop takes effect here, once the bug is down.
	RestartMonsState(pTcb, m, m.nStun >= 1 ? &CBug::Stun : &CBug::Idle);
}

// The shield pushes the bug back without harm; a dashing shield stuns it.
bool TestShield(TCB* pTcb, CBug& m)
{
	if (!IsMonsShieldPushed(m)) return false;
	if (IsMonsHeavyBash(m)) {
		gDSound.Play(SE_KILL);
		m.nStun = BUG.cMons.nStunFrames;
		// False lets Idle go on to TestStun, which sees the new nStun and changes state in the
		// same frame.
		return false;
	}
	RestartMonsState(pTcb, m, &CBug::KnockBack);
	return true;
}

bool TestStun(TCB* pTcb, CBug& m)
{
	if (m.nStun < 1) return false;
	gDSound.Play(SE_KILL);
	RestartMonsState(pTcb, m, &CBug::Stun);
	return true;
}

// The knock-back's counter, two a frame, and its frame; true when it is over.
bool CountKnockBack(TCB* pTcb, CBug& m, TaskFunc pNext)
{
	// The tint is taken off here, so both knock-back states must end through this branch.
	if (StepMonsPause(m)) {
		SetMonsTint(m, false);
		ChangeMonsState(pTcb, pNext);
		return true;
	}
	if (IsMonsTick(m.nCount, FRAME_PERIOD)) AdvanceMonsFrame(m, BUG.cMons);
	return false;
}

}  // namespace

void CBug::Create(float x, float y)
{
	CBug* p = CreateHopper<CBug>(&Idle, BUG, x, y);
	if (!p) return;
	// Idle never moves the shadow, so it has to be right before the first hop.
	PlaceMonsShadow(*p, (int16_t)x, (int16_t)((int32_t)y + BUG.nShadowDy));
}

void CBug::Idle(TCB* pTcb)
{
	CBug* p = Record(pTcb);
	if (RunHopperAttack(pTcb, *p, BUG, &KnockBack)) return;
	if (TestShield(pTcb, *p)) return;
	if (TestStun(pTcb, *p)) return;
	++p->nCount;
	if (IsMonsTick(p->nCount, FRAME_PERIOD)) AdvanceMonsFrame(*p, BUG.cMons);
	if (IsMonsTick(p->nCount, FACE_PERIOD)) {
		// Hop does not aim again, so the direction taken here holds for the whole flight.
		p->nDir = Dir8ToVec(DirFromPoints(gAPPWORK.PlayerX, gAPPWORK.PlayerY, (int32_t)p->fX, (int32_t)p->fY));
		if (GetRandom() % HOP_CHANCE == 0) {
			// The launch must come first, as Hop moves the jump in its very first step.
			p->cJump.Start(BUG.fLaunch);
			RestartMonsState(pTcb, *p, &Hop);
		}
	}
	// Idle does not call PlaceHopper, so it sets the area itself, fraction kept: fX 40.75 gives
	// 44.75.
	p->cHitArea.x = p->fX + BUG.cMons.fAreaDx;
	p->cHitArea.y = p->fY + BUG.cMons.fAreaDy;
}

void CBug::Hop(TCB* pTcb)
{
	CBug* p = Record(pTcb);
	if (RunHopperAttack(pTcb, *p, BUG, &KnockBackAir)) return;
	StepHopperHop(pTcb, *p, BUG);
}

void CBug::Stun(TCB* pTcb)
{
	StepMonsStun(pTcb, *Record(pTcb), BUG.cMons);
}

void CBug::KnockBack(TCB* pTcb)
{
	CBug* p = Record(pTcb);
	// The frame that ends the knock-back pushes no further.
	if (CountKnockBack(pTcb, *p, &Idle)) return;
	PushMonsBack(*p, BUG.cMons);
	PlaceHopper(*p, BUG);
}

void CBug::KnockBackAir(TCB* pTcb)
{
	// Neither the jump nor the ground point moves here: the bug hangs in the air, and Hop then
	// resumes the same jump.
	CountKnockBack(pTcb, *Record(pTcb), &Hop);
}

void CBug::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), BUG.cMons);
}
