/*
 * Runs a flower through a round of Idle, Rise, Fly and Descend, entered at one of the first three.
 * The ground point (fX, fY) carries the drift and the shadow, while fHeight and the sway lift only
 * the body. Idle, Rise and Descend let the shared hit block act first and give up the frame when
 * it reports true; Fly has its own, narrower test. Rise and Descend end by height, Idle and Fly by
 * count.
 */
#include "scene/game/enemies/flyers/flyflower.h"

#include <cmath>

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/map/direction.h"
#include "system/random.h"

namespace {

constexpr FrameCell FLOWER_CELLS[] = {
	{1, 32, 64, 16, 16},
	{1, 48, 64, 16, 16},
};

// Any hit kills it (1 HP), so it never needs a stun or a knock-back.
constexpr MonsKind FLOWER = {
	.nHp = 1,
	.fAreaW = 16,
	.fAreaH = 16,
	.nWallW = 15,
	.nWallH = 15,
	.pCells = FLOWER_CELLS,
	.nFrames = 2,
	.pShadowCell = &MONS_SHADOW_SMALL,
	.pFragment = &CMeatHahen::Create,
	.pWander = &CFlyflower::Idle,
	.pDie = &CFlyflower::Die,
};

constexpr int BODY_LAYER = 5;
constexpr float TOP = 32;         // the flying height
constexpr float LOW = 8;          // below it, sinking, it touches the hero again
// Climbing the 32 pixels takes about 160 frames, and sinking takes as long.
constexpr float CLIMB = 0.2f;     // a frame, up and down
constexpr float SWAY_STEP = 0.1f;
constexpr float SWAY_HEIGHT = 8;
constexpr int16_t SHADOW_DY = 10;
constexpr int16_t REST_END = 180;
constexpr int16_t FLIGHT_END = 480;
constexpr int16_t TURN_PERIOD = 32;
constexpr int16_t DRIFT_PERIOD = 4;

// The values index START_STEPS, so both lists must keep one order; START_STATES is their count and
// the divisor of the random draw.
enum StartState { START_RESTING, START_RISING, START_FLYING, START_STATES };
constexpr TaskFunc START_STEPS[] = {&CFlyflower::Idle, &CFlyflower::Rise, &CFlyflower::Fly};

CFlyflower* Record(TCB* pTcb)
{
	return MonsRecord<CFlyflower>(pTcb);
}

// The body takes the height given by the caller, but the shadow is placed from fY, so it stays on
// the ground as the flower rises.
void Place(CFlyflower& m, float fBodyY)
{
	PlaceMonsBody(m, FLOWER, (int16_t)(int32_t)m.fX, (int16_t)(int32_t)fBodyY);
	PlaceMonsShadow(m, (int16_t)(int32_t)m.fX, (int16_t)((int32_t)m.fY + SHADOW_DY));
}

void PlaceOnArc(CFlyflower& m)
{
	Place(m, m.fY - m.fHeight);
}

// A stone lobbed from the ground point toward the next drift, from the height.
void LobStone(const CFlyflower& m)
{
	float tx = m.fX, ty = m.fY;
	StepInDir(&tx, &ty, m.nDir, 1);
	CStoneB::Create(tx, ty, m.fX, m.fY, m.fHeight);
}

}  // namespace

void CFlyflower::Create(float x, float y)
{
	const uint32_t nStart = GetRandom() % START_STATES;
	CFlyflower* p = CreateMons<CFlyflower>(START_STEPS[nStart], FLOWER, x, y, nullptr);
	if (!p) return;
	RelinkSprite(p->pBody, BODY_LAYER);
	// Only this start skips the climb, so it needs the full height and the neutral group set here;
	// the other two begin at height 0.
	if (nStart == START_FLYING) {
		p->fHeight = TOP;
		CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_NEUTRAL);
	}
	PlaceOnArc(*p);  // the flight places it only every fourth frame
}

void CFlyflower::Idle(TCB* pTcb)
{
	CFlyflower* p = Record(pTcb);
	if (RunMonsHitBlock(pTcb, *p, FLOWER)) return;
	if (++p->nCount > REST_END) {
		p->fSway = 0;
		RestartMonsState(pTcb, *p, &Rise);
		return;
	}
	PlaceOnArc(*p);
}

void CFlyflower::Rise(TCB* pTcb)
{
	CFlyflower* p = Record(pTcb);
	if (RunMonsHitBlock(pTcb, *p, FLOWER)) return;
	if (IsMonsTick(++p->nCount, 2)) AdvanceMonsFrame(*p, FLOWER);
	p->fHeight += CLIMB;
	if (p->fHeight > TOP) {
		// Cuts off the overshoot, so the placing below shows the last rising frame at exactly 32.
		p->fHeight = TOP;
		// With the phase at 0 the first sway in Fly is 8 * sin(0.1), about 0.8 pixel, so the body
		// does not jump.
		p->fSway = 0;
		RestartMonsState(pTcb, *p, &Fly);
	}
	PlaceOnArc(*p);
}

void CFlyflower::Fly(TCB* pTcb)
{
	CFlyflower* p = Record(pTcb);
	if (p->cHitArea.nKindRecv & HITKIND_AIRBORNE) {
		KillMons(pTcb, FLOWER);
		return;
	}
	if (++p->nCount > FLIGHT_END) {
		// Descend ends by height and uses the count only for its frames, so it has no need of a
		// fresh one.
		ChangeMonsState(pTcb, &Descend);
		return;
	}
	if (IsMonsTick(p->nCount, 2)) AdvanceMonsFrame(*p, FLOWER);
	if (IsMonsTick(p->nCount, TURN_PERIOD) && IsMonsOnScreen(*p)) {
		// Drawn before the lob, because LobStone throws along nDir.
		p->nDir = RandomMonsDir();
		LobStone(*p);
	}
	// On the other frames the body and shadow stay where they were last placed.
	if (!IsMonsTick(p->nCount, DRIFT_PERIOD)) return;
	if (MoveMonsOrUndo(*p, FLOWER, 1)) p->nDir = RandomMonsDir();
	// The phase steps once in four frames, so a full sway takes about 63 steps, some 250 frames.
	p->fSway += SWAY_STEP;
	Place(*p, p->fY - p->fHeight + SWAY_HEIGHT * std::sin(p->fSway));
}

void CFlyflower::Descend(TCB* pTcb)
{
	CFlyflower* p = Record(pTcb);
	if (RunMonsHitBlock(pTcb, *p, FLOWER)) return;
	if (IsMonsTick(++p->nCount, 2)) AdvanceMonsFrame(*p, FLOWER);
	p->fHeight -= CLIMB;
	// Once the group is changed the first test fails, so the switch happens once in a descent.
	if (CHitArea::IsGroup(&p->cHitArea, HITGROUP_NEUTRAL) && p->fHeight < LOW)
		CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_MONS);
	if (p->fHeight < 0) {
		p->fHeight = 0;
		RestartMonsState(pTcb, *p, &Idle);
	}
	PlaceOnArc(*p);
}

void CFlyflower::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), FLOWER);
}
