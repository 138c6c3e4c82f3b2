/*
 * Supplies the picture table and flight path of one flying head, and leaves creation, waiting and
 * appearing to the shared functions, which find the next step in the FLYHEAD row. Only Fly has
 * logic of its own: it moves the ground point straight ahead and sways the body about it.
 */
#include "scene/game/enemies/flyers/flyhead.h"

#include <cmath>

#include "scene/game/map/direction.h"

namespace {

// [direction][frame]: down and left look alike, so do up and right.
constexpr FrameCell FLYHEAD_CELLS[4][2] = {
	{{1, 192, 144, 16, 16}, {1, 208, 144, 16, 16}},
	{{1, 192, 160, 16, 16}, {1, 208, 160, 16, 16}},
	{{1, 192, 144, 16, 16}, {1, 208, 144, 16, 16}},
	{{1, 192, 160, 16, 16}, {1, 208, 160, 16, 16}},
};

constexpr FlyingHeadKind FLYHEAD = {
	.cMons = FlyingHeadMons(FLYHEAD_CELLS[0]),
	.pCells = FLYHEAD_CELLS,
	.pWait = &CFlyhead::Wait,
	.pAppear = &CFlyhead::Appear,
	.pFly = &CFlyhead::Fly,
};

constexpr float SWAY_STEP = 0.1f;
constexpr float SWAY_WIDTH = 12;

CFlyhead* Record(TCB* pTcb)
{
	return MonsRecord<CFlyhead>(pTcb);
}

}  // namespace

void CFlyhead::Create(float x, float y, int nDir)
{
	CreateFlyingHeadOf<CFlyhead>(FLYHEAD, x, y, nDir);
}

void CFlyhead::Start(TCB* pTcb)
{
	StartFlyingHead(pTcb, FLYHEAD);
}

void CFlyhead::Wait(TCB* pTcb)
{
	WaitFlyingHead(pTcb, *Record(pTcb), FLYHEAD);
}

void CFlyhead::Appear(TCB* pTcb)
{
	AppearFlyingHead(pTcb, *Record(pTcb), FLYHEAD);
}

void CFlyhead::Fly(TCB* pTcb)
{
	CFlyhead* p = Record(pTcb);
	// When the pass has ended the head is already back at its start, so moving it now would shift
	// it off that point.
	if (EndFlyingHeadPass(pTcb, *p, FLYHEAD)) return;
	BeatFlyingHead(*p, FLYHEAD);
	StepInDir(&p->fX, &p->fY, p->nDir, 1);
	p->fPhase += SWAY_STEP;
	// Added only to the drawn place, never to fX or fY, so the sway cannot build up. The phase
	// carries over from one pass to the next.
	const float fSway = SWAY_WIDTH * std::sin(p->fPhase);
	if (p->nDir == DIRVEC_D || p->nDir == DIRVEC_U)
		PlaceFlyingHead(*p, FLYHEAD, p->fX + fSway, p->fY + FLYINGHEAD_BODY_DY);
	else
		PlaceFlyingHead(*p, FLYHEAD, p->fX, p->fY + FLYINGHEAD_BODY_DY - fSway);
}
