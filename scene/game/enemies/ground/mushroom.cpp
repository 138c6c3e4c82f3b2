/*
 * Drives the mushroom as a task whose step function is its present state. Wait holds until
 * something wakes it, Spit throws the stones and passes to Wander, and Wander may go back to
 * either; a blow it survives leads through KnockBack to Spit. The states share one record:
 * restarting a state zeroes nCount, while merely changing it lets the count run on, which sets
 * when the next choice falls.
 */
#include "scene/game/enemies/ground/mushroom.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/items/drop.h"
#include "system/random.h"

namespace {

constexpr FrameCell DORMANT_CELL = {1, 32, 224, 16, 16};
// Two walking frames a direction: down, up, left, right.
constexpr int32_t WALK_FRAMES = 2;
constexpr FrameCell WALK_CELLS[] = {
	{1, 32, 192, 16, 16},
	{1, 48, 192, 16, 16},
	{1, 32, 208, 16, 16},
	{1, 48, 208, 16, 16},
	{1, 64, 192, 16, 16},
	{1, 80, 192, 16, 16},
	{1, 64, 208, 16, 16},
	{1, 80, 208, 16, 16},
};

// pCells holds only the dormant look; ToggleWalkFrame picks the walking cells from WALK_CELLS
// itself.
constexpr MonsKind MUSHROOM = {
	.nHp = 3,
	.fAreaDx = 4,
	.fAreaDy = 4,
	.fAreaW = 8,
	.fAreaH = 8,
	.nKnockEnd = MONS_PAUSE_END,
	.nKnockPace = 2,
	.nKnockShift = 1,
	.nWallW = 15,
	.nWallH = 15,
	.pCells = &DORMANT_CELL,
	.nFrames = 1,
	.pDrop = &DropItem,
	.pFragment = &CMeatHahen::Create,
	.pWander = &CMushroom::Wander,
	.pKnockBack = &CMushroom::KnockBack,
	.pDie = &CMushroom::Die,
};

constexpr int16_t FRAME_PERIOD = 8;
constexpr int16_t SPIT_END = 60;
constexpr int16_t SPIT_AT = 30;
constexpr int16_t WANDER_PERIOD = 64;  // it may stop, spit or turn
constexpr float SPIT_REACH = 10;       // the stones' aim from its corner
constexpr float SPIT_DX[] = {0, 0, -SPIT_REACH, SPIT_REACH};
constexpr float SPIT_DY[] = {SPIT_REACH, -SPIT_REACH, 0, 0};

CMushroom* Record(TCB* pTcb)
{
	return MonsRecord<CMushroom>(pTcb);
}

// The other walking frame of its direction.
void ToggleWalkFrame(CMushroom& m)
{
	m.nFrame = (m.nFrame + 1) % WALK_FRAMES;
	// Left is 2, so its second frame is cell 2 * 2 + 1 = 5.
	ShowFrame(&m.pBody->cPrm, WALK_CELLS[m.nDir * WALK_FRAMES + m.nFrame]);
}

// Four stones, down, up, left and right.
void SpitStones(const CMushroom& m)
{
	for (int i = 0; i < 4; ++i) CStone::Create(m.fX + SPIT_DX[i], m.fY + SPIT_DY[i], m.fX, m.fY);
}

}  // namespace

void CMushroom::Create(float x, float y, const char* pLabel)
{
	CreateMons<CMushroom>(&Wait, MUSHROOM, MonsPixel(x), MonsPixel(y), pLabel);
}

// Nearness does not wake it: only a touch, the shield, a quake or a blow.
void CMushroom::Wait(TCB* pTcb)
{
	CMushroom* p = Record(pTcb);
	const CHitArea& a = p->cHitArea;
	// Waking is tested before the hit block, so when a touch and a blow come in one frame the spit
	// starts and the hit block does not run.
	if ((a.nHit & HitFrom(HITGROUP_PLAYER)) || IsMonsShieldPushed(*p) || (a.nKindRecv & HITKIND_QUAKE)) {
		RestartMonsState(pTcb, *p, &Spit);
		return;
	}
	if (RunMonsHitBlock(pTcb, *p, MUSHROOM)) return;
	++p->nCount;
}

// Its stones fly only while it is on screen.
void CMushroom::Spit(TCB* pTcb)
{
	CMushroom* p = Record(pTcb);
	if (RunMonsHitBlock(pTcb, *p, MUSHROOM)) return;
	if (++p->nCount > SPIT_END) {
		// The count goes on from 61, so Wander makes its first choice at 64, in its third frame.
		ChangeMonsState(pTcb, &Wander);
		return;
	}
	if (p->nCount == SPIT_AT && IsMonsOnScreen(*p)) SpitStones(*p);
	if (IsMonsTick(p->nCount, FRAME_PERIOD)) ToggleWalkFrame(*p);
}

void CMushroom::Wander(TCB* pTcb)
{
	CMushroom* p = Record(pTcb);
	if (RunMonsHitBlock(pTcb, *p, MUSHROOM)) return;
	++p->nCount;
	if (IsMonsTick(p->nCount, FRAME_PERIOD)) ToggleWalkFrame(*p);
	if (IsMonsTick(p->nCount, WANDER_PERIOD)) {
		// Half the time it only turns; one time in four it spits, one in four it goes dormant.
		if (GetRandom() % 2 == 0) {
			if (GetRandom() % 2 == 0) {
				RestartMonsState(pTcb, *p, &Spit);
			} else {
				// Wait never draws, so the dormant cell has to be put up here.
				ShowFrame(&p->pBody->cPrm, DORMANT_CELL);
				RestartMonsState(pTcb, *p, &Wait);
			}
			return;
		}
		p->nDir = RandomMonsDir();
	}
	// Moves fall on odd counts; a blocked one is undone and brings a new direction.
	if (!IsMonsTick(p->nCount, 2) && MoveMonsOrUndo(*p, MUSHROOM, 1)) p->nDir = RandomMonsDir();
	PlaceMonsAtPoint(*p, MUSHROOM);
}

// Pushed back flashing for five frames; then it spits.
void CMushroom::KnockBack(TCB* pTcb)
{
	CMushroom* p = Record(pTcb);
	if (StepMonsPause(*p)) {
		// Spit does not clear the tint, so the flash has to end here.
		SetMonsTint(*p, false);
		RestartMonsState(pTcb, *p, &Spit);
		return;
	}
	if (IsMonsTick(p->nCount, FRAME_PERIOD)) ToggleWalkFrame(*p);
	PushMonsBack(*p, MUSHROOM);
	PlaceMonsAtPoint(*p, MUSHROOM);
}

void CMushroom::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), MUSHROOM);
}
