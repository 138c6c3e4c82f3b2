/*
 * Sets out three slime sizes as rows of numbers, with thin task steps that hand their record and
 * row to the shared slime functions. The rows also chain the sizes: the big slime's broods name
 * the Create functions of the middle and small ones, the middle's name the small one's, and the
 * small slime leaves none. The trap stands apart, with a bare hit area that it registers and
 * unregisters itself.
 */
#include "scene/game/enemies/ground/slim.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"

namespace {

constexpr FrameCell SLIM_CELLS[] = {
	{1, 96, 48, 24, 16},
	{1, 120, 48, 24, 16},
};
constexpr FrameCell SLIMMID_CELLS[] = {
	{1, 112, 64, 16, 16},
	{1, 128, 64, 16, 16},
};
constexpr FrameCell SLIMMIN_CELLS[] = {
	{1, 144, 64, 8, 8},
	{1, 152, 64, 8, 8},
};

// Six small slimes over the big one's 24 x 16, four over the middle one's 16 x 16.
constexpr SlimOffset THREE_BY_TWO[] = {{0, 0}, {8, 0}, {16, 0}, {0, 8}, {8, 8}, {16, 8}};
constexpr SlimOffset TWO_BY_TWO[] = {{0, 0}, {8, 0}, {0, 8}, {8, 8}};
// Both middle slimes start on the same corner; their separate random turns can then draw them
// apart.
constexpr SlimOffset TWO_ON_ONE[] = {{0, 0}, {0, 0}};

// The hit area is inset by 4 on each side of the 24 x 16 cell: 4 + 16 + 4 and 4 + 8 + 4.
constexpr SlimKind SLIM = {
	.cMons = {
		.nHp = 3,
		.fAreaDx = 4,
		.fAreaDy = 4,
		.fAreaW = 16,
		.fAreaH = 8,
		.nKnockEnd = 10,
		.nKnockPace = 1,
		.nKnockShift = 1,
		.nWallW = 23,
		.nWallH = 15,
		.pCells = SLIM_CELLS,
		.nFrames = 2,
		.pFragment = &CSlimHahen::Create,
		.pWander = &CSlim::Bounce,
		.pKnockBack = &CSlim::KnockBack,
		.pDie = &CSlim::Die,
		.bTagsBlock = true,
		.bResumeAfresh = true,
	},
	.cBash = {&CSlimMin::Create, THREE_BY_TWO, 6},
	.cSplit = {&CSlimMid::Create, TWO_ON_ONE, 2},
	.pSplit = &CSlim::Split,
};

// Unlike the other two rows this one leaves bTagsBlock unset, so tagged objects do not stop its
// hops.
constexpr SlimKind SLIMMID = {
	.cMons = {
		.nHp = 2,
		.fAreaDx = 4,
		.fAreaDy = 4,
		.fAreaW = 8,
		.fAreaH = 8,
		.nKnockEnd = 10,
		.nKnockPace = 1,
		.nKnockShift = 1,
		.nWallW = 15,
		.nWallH = 15,
		.pCells = SLIMMID_CELLS,
		.nFrames = 2,
		.pFragment = &CSlimHahen::Create,
		.pWander = &CSlimMid::Hop,
		.pKnockBack = &CSlimMid::KnockBack,
		.pDie = &CSlimMid::Die,
		.bResumeAfresh = true,
	},
	.nTurnPeriod = 32,
	.nHopPeriod = 8,
	.fHopStep = 4,
	.cBash = {&CSlimMin::Create, TWO_BY_TWO, 4},
	.cSplit = {&CSlimMin::Create, TWO_BY_TWO, 4},
	.pSplit = &CSlimMid::Split,
};

// There is no knock-back or split step here, so this row must not go through RunSlimHits, which
// would switch to a missing state.
constexpr SlimKind SLIMMIN = {
	.cMons = {
		.nHp = 1,
		.fAreaW = 8,
		.fAreaH = 8,
		.nWallW = 7,
		.nWallH = 7,
		.pCells = SLIMMIN_CELLS,
		.nFrames = 2,
		.pFragment = &CSlimHahen::Create,
		.pWander = &CSlimMin::Hop,
		.pDie = &CSlimMin::Die,
		.bTagsBlock = true,
	},
	.nTurnPeriod = 64,
	.bAims = true,
	.nHopPeriod = 4,
	.fHopStep = 1,
};

constexpr float TRAP_SIZE = 8;
// This centres a 16 x 16 slime, the middle one's size, on the 8 x 8 trap: a trap at (40, 40) gives
// the corner (36, 36), and both centres lie at 44.
constexpr float TRAP_FALL_D = -4;  // the falling slime's corner from the trap's

// The task and the parts on the whole pixels of (x, y); null when a pool is full.
template <class T>
T* CreateSlim(TaskFunc pFirst, const SlimKind& k, float x, float y)
{
	return CreateMons<T>(pFirst, k.cMons, MonsPixel(x), MonsPixel(y), nullptr);
}

}  // namespace

void CSlim::Create(float x, float y)
{
	CreateSlim<CSlim>(&Bounce, SLIM, x, y);
}

void CSlim::Bounce(TCB* pTcb)
{
	CSlim* p = MonsRecord<CSlim>(pTcb);
	// True means the state has already been switched or the slime ended, so the bounce must not
	// follow.
	if (RunSlimHits(pTcb, *p, SLIM)) return;
	StepSlimBounce(*p, SLIM.cMons);
}

void CSlim::KnockBack(TCB* pTcb)
{
	StepSlimKnockBack(pTcb, *MonsRecord<CSlim>(pTcb), SLIM);
}

void CSlim::Split(TCB* pTcb)
{
	StepSlimSplit(pTcb, *MonsRecord<CSlim>(pTcb), SLIM);
}

void CSlim::Die(TCB* pTcb)
{
	DieMons(*MonsRecord<CSlim>(pTcb), SLIM.cMons);
}

void CSlimMid::Create(float x, float y)
{
	CreateSlim<CSlimMid>(&Hop, SLIMMID, x, y);
}

void CSlimMid::Hop(TCB* pTcb)
{
	CSlimMid* p = MonsRecord<CSlimMid>(pTcb);
	if (RunSlimHits(pTcb, *p, SLIMMID)) return;
	StepSlimHop(*p, SLIMMID);
}

void CSlimMid::KnockBack(TCB* pTcb)
{
	StepSlimKnockBack(pTcb, *MonsRecord<CSlimMid>(pTcb), SLIMMID);
}

void CSlimMid::Split(TCB* pTcb)
{
	StepSlimSplit(pTcb, *MonsRecord<CSlimMid>(pTcb), SLIMMID);
}

void CSlimMid::Die(TCB* pTcb)
{
	DieMons(*MonsRecord<CSlimMid>(pTcb), SLIMMID.cMons);
}

void CSlimMin::Create(float x, float y)
{
	CreateSlim<CSlimMin>(&Hop, SLIMMIN, x, y);
}

// Its single point goes with any attack.
void CSlimMin::Hop(TCB* pTcb)
{
	CSlimMin* p = MonsRecord<CSlimMin>(pTcb);
	if (p->cHitArea.nHit & HitFrom(HITGROUP_ATTACK)) {
		KillMons(pTcb, SLIMMIN.cMons);
		return;
	}
	StepSlimHop(*p, SLIMMIN);
}

void CSlimMin::Die(TCB* pTcb)
{
	DieMons(*MonsRecord<CSlimMin>(pTcb), SLIMMIN.cMons);
}

void CSlimHisomo::Create(float x, float y)
{
	TCB* pTcb = nullptr;
	CSlimHisomo* p = CreateMonsTask<CSlimHisomo>(&Wait, &pTcb);
	if (!p) return;
	// The hit area is the only place the trap's position is kept; Wait reads it back for the fall.
	CHitArea::Init(&p->cHitArea, x, y, TRAP_SIZE, TRAP_SIZE, 0);
	CHitArea::Register(&p->cHitArea, HITGROUP_NEUTRAL);
}

// Only the hero's body sets it off.
void CSlimHisomo::Wait(TCB* pTcb)
{
	CSlimHisomo* p = MonsRecord<CSlimHisomo>(pTcb);
	if (!(p->cHitArea.nHit & HitFrom(HITGROUP_PLAYER))) return;
	CSlimFall::Create(p->cHitArea.x + TRAP_FALL_D, p->cHitArea.y + TRAP_FALL_D, SLIMFALL_LEAVE_SLIME);
	// The hit area lives inside the task's record, so it has to be unregistered before the task is
	// killed.
	p->Release();
	pTcb->pPool->KillTask(pTcb);
}

void CSlimHisomo::Release()
{
	CHitArea::Unregister(&cHitArea);
}
