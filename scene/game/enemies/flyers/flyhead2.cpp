#include "scene/game/enemies/flyers/flyhead2.h"

#include "scene/game/enemies/monsstep.h"
#include "scene/game/map/direction.h"

namespace {

// [direction][frame]: down and left look alike, so do up and right.
constexpr FrameCell FLYHEAD2_CELLS[4][2] = {
	{{1, 160, 208, 16, 16}, {1, 176, 208, 16, 16}},
	{{1, 160, 224, 16, 16}, {1, 176, 224, 16, 16}},
	{{1, 160, 208, 16, 16}, {1, 176, 208, 16, 16}},
	{{1, 160, 224, 16, 16}, {1, 176, 224, 16, 16}},
};

constexpr FlyingHeadKind FLYHEAD2 = {
	.cMons = FlyingHeadMons(FLYHEAD2_CELLS[0]),
	.pCells = FLYHEAD2_CELLS,
	.pWait = &CFlyhead2::Wait,
	.pAppear = &CFlyhead2::Appear,
	.pFly = &CFlyhead2::FlyAhead,
};

constexpr int16_t LEG_END = 60;
constexpr float VERTICAL_BODY_DX = -4;
constexpr float HORIZONTAL_BODY_DY = -24;

CFlyhead2* Record(TCB* pTcb)
{
	return MonsRecord<CFlyhead2>(pTcb);
}

bool IsVertical(const CFlyhead2* p)
{
	return p->nDir == DIRVEC_D || p->nDir == DIRVEC_U;
}

// A leg's frame: the pass may end; the wing beat; past 60 counts the next
// leg begins (a sideways one on the other side), else the head moves on.
void FlyLeg(TCB* pTcb, TaskFunc pNextLeg, bool bNextSideways, void (*pMove)(CFlyhead2* p))
{
	CFlyhead2* p = Record(pTcb);
	if (EndFlyingHeadPass(pTcb, *p, FLYHEAD2)) return;
	BeatFlyingHead(*p, FLYHEAD2);
	if (p->nCount > LEG_END) {
		if (bNextSideways) p->nSide = (p->nSide + 1) % 2;
		RestartMonsState(pTcb, *p, pNextLeg);
	} else {
		pMove(p);
	}
	if (IsVertical(p))
		PlaceFlyingHead(*p, FLYHEAD2, p->fX + VERTICAL_BODY_DX, p->fY + FLYINGHEAD_BODY_DY);
	else
		PlaceFlyingHead(*p, FLYHEAD2, p->fX, p->fY + HORIZONTAL_BODY_DY);
}

void MoveAhead(CFlyhead2* p)
{
	StepInDir(&p->fX, &p->fY, p->nDir, 1);
}

// Side 0 is right of a vertical line and above a horizontal one.
void MoveSideways(CFlyhead2* p)
{
	const float fStep = p->nSide == 0 ? 1.f : -1.f;
	if (IsVertical(p))
		p->fX += fStep;
	else
		p->fY -= fStep;
}

}  // namespace

void CFlyhead2::Create(float x, float y, int nDir)
{
	CreateFlyingHeadOf<CFlyhead2>(FLYHEAD2, x, y, nDir);
}

void CFlyhead2::Start(TCB* pTcb)
{
	StartFlyingHead(pTcb, FLYHEAD2);
}

void CFlyhead2::Wait(TCB* pTcb)
{
	WaitFlyingHead(pTcb, *Record(pTcb), FLYHEAD2);
}

void CFlyhead2::Appear(TCB* pTcb)
{
	AppearFlyingHead(pTcb, *Record(pTcb), FLYHEAD2);
}

void CFlyhead2::FlyAhead(TCB* pTcb)
{
	FlyLeg(pTcb, &FlySide, true, &MoveAhead);
}

void CFlyhead2::FlySide(TCB* pTcb)
{
	FlyLeg(pTcb, &FlyAhead, false, &MoveSideways);
}
