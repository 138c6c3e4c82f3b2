#include "scene/game/enemies/ground/hisomo.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"

namespace {

// Its rise out of the ground; the last three are its walk.
constexpr int32_t RISE_FRAMES = 8;
constexpr FrameCell RISE_CELLS[RISE_FRAMES] = {
	{1, 192, 112, 16, 16},
	{1, 208, 112, 16, 16},
	{1, 224, 112, 16, 16},
	{1, 240, 112, 16, 16},
	{1, 192, 128, 16, 16},
	{1, 208, 128, 16, 16},
	{1, 224, 128, 16, 16},
	{1, 240, 128, 16, 16},
};
constexpr int32_t WALK_FIRST = 5;

constexpr MonsKind HISOMO = {
	.nHp = 3,
	.fAreaDx = 4,
	.fAreaDy = 4,
	.fAreaW = 8,
	.fAreaH = 8,
	.nAreaGroup = HITGROUP_NEUTRAL,
	.nHitRules = MONSHIT_BOOMERANG_STUNS,
	.nStunFrames = 150,
	.nKnockEnd = MONS_PAUSE_END,
	.nKnockPace = 2,
	.nKnockShift = 1,
	.nWallW = 15,
	.nWallH = 15,
	.pCells = &RISE_CELLS[WALK_FIRST],
	.nFrames = RISE_FRAMES - WALK_FIRST,
	.pFragment = &CSlimHahen::Create,
	.pWander = &CHisomo::Chase,
	.pStun = &CHisomo::Stun,
	.pKnockBack = &CHisomo::KnockBack,
	.pDie = &CHisomo::Die,
	.bResumeAfresh = true,
};

constexpr int BODY_LAYER = 9;  // under the other enemies
constexpr int16_t HIDE_END = 180;
constexpr int16_t CHASE_END = 300;
constexpr int16_t RISE_PERIOD = 16;  // a rise frame, a walk frame, a turn
constexpr int16_t DEBRIS_PERIOD = 32;
constexpr int16_t DEBRIS_DX = 4;
constexpr int DEBRIS_LEFT = 4, DEBRIS_RIGHT = 0;  // 8-way directions

CHisomo* Record(TCB* pTcb)
{
	return MonsRecord<CHisomo>(pTcb);
}

void ShowRiseFrame(CHisomo& m)
{
	ShowFrame(&m.pBody->cPrm, RISE_CELLS[m.nFrame]);
}

// Stones hopping off left and right and a puff of dust at its head.
void ThrowUpDebris(const CHisomo& m)
{
	const int16_t x = (int16_t)(m.pBody->cPrm.x + DEBRIS_DX), y = m.pBody->cPrm.y;
	CStoneHahen::Create(x, y, DEBRIS_LEFT);
	CStoneHahen::Create(x, y, DEBRIS_RIGHT);
	CSmokeMin::Create(x, y, 0);
}

// A frame of the rise or the sink: debris every 32 counts, a rise frame
// more (or less) every 16. True when the last one shows.
bool StepRiseFrame(CHisomo& m, int32_t nStep, int32_t nLast)
{
	++m.nCount;
	if (IsMonsTick(m.nCount, DEBRIS_PERIOD)) ThrowUpDebris(m);
	if (!IsMonsTick(m.nCount, RISE_PERIOD)) return false;
	if (m.nFrame != nLast) m.nFrame += nStep;
	ShowRiseFrame(m);
	return m.nFrame == nLast;
}

}  // namespace

void CHisomo::Create(float x, float y, const char* pLabel)
{
	CHisomo* p = CreateMons<CHisomo>(&Hide, HISOMO, MonsPixel(x), MonsPixel(y), pLabel);
	if (!p) return;
	RelinkSprite(p->pBody, BODY_LAYER);
	ShowRiseFrame(*p);
	SetSpriteHidden(p->pBody, true);
}

// Swords pass through it; the hero's step or the time brings it up.
void CHisomo::Hide(TCB* pTcb)
{
	CHisomo* p = Record(pTcb);
	if (++p->nCount <= HIDE_END && !(p->cHitArea.nHit & HitFrom(HITGROUP_PLAYER))) return;
	SetSpriteHidden(p->pBody, false);
	RestartMonsState(pTcb, *p, &Rise);
}

void CHisomo::Rise(TCB* pTcb)
{
	CHisomo* p = Record(pTcb);
	if (RunMonsHitBlock(pTcb, *p, HISOMO)) return;
	if (!StepRiseFrame(*p, 1, RISE_FRAMES - 1)) return;
	CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_MONS);
	p->nFrame = 0;
	RestartMonsState(pTcb, *p, &Chase);
}

void CHisomo::Chase(TCB* pTcb)
{
	CHisomo* p = Record(pTcb);
	if (RunMonsHitBlock(pTcb, *p, HISOMO)) return;
	if (++p->nCount > CHASE_END) {
		p->nFrame = RISE_FRAMES - 1;
		RestartMonsState(pTcb, *p, &Sink);
		return;
	}
	if (IsMonsTick(p->nCount, RISE_PERIOD)) {
		AdvanceMonsFrame(*p, HISOMO);
		p->nDir = AimByRandomAxis(p->fX, p->fY);
	}
	if (!IsMonsTick(p->nCount, 2) && MoveMonsOrUndo(*p, HISOMO, 1)) p->nDir = RandomMonsDir();
	PlaceMonsAtPoint(*p, HISOMO);
}

void CHisomo::Sink(TCB* pTcb)
{
	CHisomo* p = Record(pTcb);
	if (RunMonsHitBlock(pTcb, *p, HISOMO)) return;
	if (!StepRiseFrame(*p, -1, 0)) return;
	SetSpriteHidden(p->pBody, true);
	CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_NEUTRAL);
	RestartMonsState(pTcb, *p, &Hide);
}

// Still for 151 frames; it chases again from a count of 0, the whole 300 frames.
void CHisomo::Stun(TCB* pTcb)
{
	StepMonsStun(pTcb, *Record(pTcb), HISOMO);
}

void CHisomo::KnockBack(TCB* pTcb)
{
	CHisomo* p = Record(pTcb);
	if (StepMonsPause(*p)) {
		SetMonsTint(*p, false);
		ChangeMonsState(pTcb, &Chase);
		return;
	}
	if (IsMonsTick(p->nCount, MONS_PAUSE_FRAME_PERIOD)) AdvanceMonsFrame(*p, HISOMO);
	PushMonsBack(*p, HISOMO);
	PlaceMonsAtPoint(*p, HISOMO);
}

void CHisomo::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), HISOMO);
}
