/*
 * Runs a small flyer through a loop of task steps: it waits to come on screen, circles, then
 * chases the hero and circles again, with a shooting hover put before some chases of the shooting
 * variant. The heading and turn in the record pass from state to state, so each flight goes on
 * from the curve the last one left. Each state counts its own frames in nCount.
 */
#include "scene/game/enemies/flyers/batmin.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monsheading.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "system/random.h"
#include "system/sprite/sprite.h"

namespace {

constexpr FrameCell PLAIN_CELLS[] = {
	{1, 144, 192, 16, 16},
	{1, 160, 192, 16, 16},
	{1, 176, 192, 16, 16},
};
constexpr FrameCell SHOOTER_CELLS[] = {
	{1, 144, 176, 16, 16},
	{1, 160, 176, 16, 16},
	{1, 176, 176, 16, 16},
};
constexpr FrameCell SHOOTING_POSE = {1, 128, 176, 16, 24};

// It has no life to lose: any player attack kills it, and nothing stuns it.
constexpr MonsKind BatMinRow(const FrameCell* pCells)
{
	return {
		.nHp = 1,
		.fAreaDx = 4,
		.fAreaDy = 4,
		.fAreaW = 8,
		.fAreaH = 8,
		.pCells = pCells,
		.nFrames = 3,
		.pShadowCell = &MONS_SHADOW_SMALL,
		.pFragment = &CMeatHahen::Create,
		.pWander = &CBatMin::Circle,
		.pDie = &CBatMin::Die,
	};
}
// The two rows differ only in their pictures; what makes a bat shoot is the flag kept in its
// record.
constexpr MonsKind BATMIN = BatMinRow(PLAIN_CELLS);
constexpr MonsKind BATMIN_SHOOTER = BatMinRow(SHOOTER_CELLS);


constexpr int16_t WAIT_FRAMES = 3;
constexpr int16_t CIRCLE_END = 120;
constexpr int16_t CHASE_END = 45;
constexpr int16_t SHOOT_END = 120;
constexpr int BEAT_PERIOD = 4;
constexpr int SHOT_PERIOD = 32;
constexpr float CIRCLE_SPEED = 0.8f;
constexpr float CHASE_SPEED = 1.2f;
// Radians. At the starting turn of 0.2 and 0.8 pixels a frame, the circle has a radius of about 4
// pixels and takes about 31 frames.
constexpr float TURN_STEP = 0.07f;
constexpr float TURN_MAX = 0.2f;
constexpr float BODY_DY = -16;
constexpr float HOVER_BODY_DY = -18;  // in the shooting pose

CBatMin* Record(TCB* pTcb)
{
	return MonsRecord<CBatMin>(pTcb);
}

// Any player attack kills; true when the step must end.
bool IsKilled(TCB* pTcb, CBatMin* p)
{
	return RunMonsHitBlock(pTcb, *p, *p->pKind);
}

void Place(CBatMin* p, float fBodyDy)
{
	PlaceMonsBody(*p, *p->pKind, (int16_t)(int32_t)p->fX, (int16_t)(int32_t)(p->fY + fBodyDy));
	PlaceMonsShadow(*p, (int16_t)(int32_t)p->fX, (int16_t)(int32_t)p->fY);
}

// The wing beat, the turn and the flight along the heading.
void Fly(CBatMin* p, float fSpeed)
{
	if (IsMonsTick(p->nCount, BEAT_PERIOD)) AdvanceMonsFrame(*p, *p->pKind);
	MoveMonsAlongHeading(*p, fSpeed);
	Place(p, BODY_DY);
}

}  // namespace

void CBatMin::Create(float x, float y, const char* pLabel, int nFlags)
{
	const MonsKind& k = (nFlags & BATMIN_SHOOTS) ? BATMIN_SHOOTER : BATMIN;
	CBatMin* p = CreateMons<CBatMin>(&Wait, k, x, y, pLabel);
	if (!p) return;
	p->nFlags = nFlags;
	// The states reach the row through this pointer, so it must be set before Circle first runs.
	// The rows are static, so it stays valid.
	p->pKind = &k;
	p->cHitArea.x = x;  // on the ground point until it first flies
	p->cHitArea.y = y;
}

void CBatMin::Wait(TCB* pTcb)
{
	CBatMin* p = Record(pTcb);
	// The count runs on off screen too, so a bat met late starts on its first visible frame. This
	// step has no hit block.
	if (++p->nCount < WAIT_FRAMES || !IsMonsOnScreen(*p)) return;
	RestartMonsState(pTcb, *p, &Circle);
}

void CBatMin::Circle(TCB* pTcb)
{
	CBatMin* p = Record(pTcb);
	if (IsKilled(pTcb, p)) return;
	if (++p->nCount > CIRCLE_END) {
		// The random draw is made only for the shooting variant; the plain one goes straight to
		// the chase.
		RestartMonsState(pTcb, *p, (p->nFlags & BATMIN_SHOOTS) && GetRandomN(2) != 0 ? &Shoot : &Chase);
		return;
	}
	Fly(p, CIRCLE_SPEED);
}

void CBatMin::Chase(TCB* pTcb)
{
	CBatMin* p = Record(pTcb);
	if (IsKilled(pTcb, p)) return;
	if (++p->nCount > CHASE_END) {
		RestartMonsState(pTcb, *p, &Circle);
		return;
	}
	// Steering changes the turn, not the heading, so it must come before Fly applies it. Circle
	// later keeps the last turn.
	p->fTurn = SteerMonsTurn(p->fTurn, p->fHeading, p->fX, p->fY, TURN_STEP, TURN_MAX);
	Fly(p, CHASE_SPEED);
}

void CBatMin::Shoot(TCB* pTcb)
{
	CBatMin* p = Record(pTcb);
	if (IsKilled(pTcb, p)) return;
	ShowFrame(&p->pBody->cPrm, SHOOTING_POSE);
	if (++p->nCount > SHOOT_END) {
		ShowMonsFrame(*p, *p->pKind);  // out of the pose before it flies
		RestartMonsState(pTcb, *p, &Chase);
		return;
	}
	// Due at frames 32, 64 and 96 of the 120, so at most three fireballs; one due while far from
	// the screen is dropped, not delayed.
	if (IsMonsTick(p->nCount, SHOT_PERIOD) && IsMonsNearScreen(*p))
		ShootAtHero<CFire>(p->pBody->cPrm.x, p->pBody->cPrm.y);
	Place(p, HOVER_BODY_DY);
}

void CBatMin::Die(TCB* pTcb)
{
	CBatMin* p = Record(pTcb);
	DieMons(*p, *p->pKind);
}
