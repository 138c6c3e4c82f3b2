/*
 * Steps a flyer that wanders a pixel a frame in random directions while its picture bobs over its
 * shadow. Each state is a task step: Wander runs until the shared hit code, steered by the BAT
 * row, switches to the stun, the knock-back or the death. The ground point fX, fY carries the
 * position through them, and body and shadow are placed from it.
 */
#include "scene/game/enemies/flyers/bat.h"

#include <cmath>

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/items/drop.h"

namespace {

// A wing beat of four frames, the middle picture twice.
constexpr FrameCell BAT_CELLS[] = {
	{1, 160, 128, 32, 16},
	{1, 160, 144, 32, 16},
	{1, 160, 160, 32, 16},
	{1, 160, 144, 32, 16},
};

constexpr MonsKind BAT = {
	.nHp = 5,
	.fAreaDx = 4,
	.fAreaDy = 4,
	.fAreaW = 24,
	.fAreaH = 8,
	.nHitRules = MONSHIT_ARROW_KILLS | MONSHIT_BOOMERANG_STUNS,
	.nStunFrames = 150,
	.nKnockEnd = 20,
	.nKnockPace = 2,
	.nKnockShift = 1,
	.nWallW = 16,
	.nWallH = 16,
	.pCells = BAT_CELLS,
	.nFrames = 4,
	.pShadowCell = &MONS_SHADOW_SMALL,
	.pDrop = &DropItem,
	.pFragment = &CMeatHahen::Create,
	.pWander = &CBat::Wander,
	.pStun = &CBat::Stun,
	.pKnockBack = &CBat::KnockBack,
	.pDie = &CBat::Die,
};

constexpr int16_t TURN_PERIOD = 32;
// Radians a frame, so a full bob takes about 31 frames (6.28 / 0.2).
constexpr float BOB_STEP = 0.2f;
constexpr float BOB_HEIGHT = 8;
constexpr float BODY_DX = -16;
// With the 8-pixel bob the body's corner swings between 28 and 12 pixels above the ground point.
constexpr float BODY_DY = -20;      // over the ground point, at the middle of the bob
constexpr int16_t LOW_BODY_DY = -16;  // while knocked back
constexpr int16_t SHADOW_DX = -8;

CBat* Record(TCB* pTcb)
{
	return MonsRecord<CBat>(pTcb);
}

void PlaceShadow(CBat* p)
{
	PlaceMonsShadow(*p, (int16_t)((int32_t)p->fX + SHADOW_DX), (int16_t)p->fY);
}

}  // namespace

void CBat::Create(float x, float y, const char* pLabel)
{
	CreateMons<CBat>(&Wander, BAT, x, y, pLabel);
}

void CBat::Wander(TCB* pTcb)
{
	CBat* p = Record(pTcb);
	if (RunMonsHitBlock(pTcb, *p, BAT)) return;
	if (IsMonsTick(++p->nCount, TURN_PERIOD)) p->nDir = RandomMonsDir();
	if (MoveMonsOrUndo(*p, BAT, 1)) p->nDir = RandomMonsDir();
	// The sine moves just the drawn height; fY stays on the ground, so neither the shadow nor the
	// next step bobs.
	p->fBob += BOB_STEP;
	PlaceMonsBody(*p, BAT, (int16_t)(int32_t)(p->fX + BODY_DX),
		(int16_t)(int32_t)(p->fY + BODY_DY + BOB_HEIGHT * std::sin(p->fBob)));
	PlaceShadow(p);
	if (IsMonsTick(p->nCount, 2)) AdvanceMonsFrame(*p, BAT);
}

void CBat::Stun(TCB* pTcb)
{
	StepMonsStun(pTcb, *Record(pTcb), BAT);
}

void CBat::KnockBack(TCB* pTcb)
{
	CBat* p = Record(pTcb);
	if (StepMonsKnockBack(pTcb, *p, BAT)) return;
	// A fixed height replaces the bob here, and fBob is not advanced.
	PlaceMonsBody(*p, BAT, (int16_t)(int32_t)(p->fX + BODY_DX), (int16_t)((int32_t)p->fY + LOW_BODY_DY));
	PlaceShadow(p);
}

void CBat::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), BAT);
}
