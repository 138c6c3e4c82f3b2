/*
 * Runs a large bat whose Wander step shoots, beats its wings, turns, moves and bobs in one frame.
 * Movement acts on the ground point (fX, fY), where the shadow lies, and the bob is added only
 * when the body is placed. Hits come first in the frame: the shared hit block picks the next step
 * from the MERONBAT row, and KnockBack and Die then rely on the shared helpers.
 */
#include "scene/game/enemies/flyers/meronbat.h"

#include <cmath>

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/map/maphit.h"
#include "system/sprite/sprite.h"

namespace {

// A wing beat of four frames, the middle picture twice.
constexpr FrameCell MERONBAT_CELLS[] = {
	{3, 64, 0, 64, 64},
	{3, 128, 0, 64, 64},
	{3, 192, 0, 64, 64},
	{3, 128, 0, 64, 64},
};

constexpr int32_t KNOCK_WALL_SIZE = 16;

// A knock-back stops at wall chips only, not at pits or warps.
bool IsKnockWall(float x, float y)
{
	return MapHitTest((int32_t)x, (int32_t)y, KNOCK_WALL_SIZE, KNOCK_WALL_SIZE) != 0;
}

constexpr MonsKind MERONBAT = {
	.nHp = 20,
	.fAreaW = 64,
	.fAreaH = 64,
	.nAreaKinds = HITKIND_HEAVY,
	.nHitRules = MONSHIT_BOOMERANG_IGNORED | MONSHIT_DEFEAT_SOUND,
	.nKnockEnd = 10,
	.nKnockPace = 2,
	.nKnockShift = 2,
	.pKnockWall = &IsKnockWall,
	.nWallW = 15,
	.nWallH = 15,
	.pCells = MERONBAT_CELLS,
	.nFrames = 4,
	.pShadowCell = &MONS_SHADOW_LARGE,
	.pFragment = &CMeatHahen::Create,
	.pWander = &CMeronBat::Wander,
	.pKnockBack = &CMeronBat::KnockBack,
	.pDie = &CMeronBat::Die,
};

constexpr uint8_t SHADOW_ALPHA = 255;  // blended, but solid
constexpr int16_t GAP_PERIOD = 16;     // the stream's one-frame gap
constexpr int16_t BEAT_PERIOD = 8;
constexpr int16_t TURN_PERIOD = 32;
constexpr float BOB_STEP = 0.2f;
constexpr float BOB_HEIGHT = 16;
constexpr float BODY_DY = -20;  // over the ground point, at the middle of the bob
constexpr float BEAM_DX = 20, BEAM_DY = 16;
constexpr float BEAM_SPEED = 1.5f;

CMeronBat* Record(TCB* pTcb)
{
	return MonsRecord<CMeronBat>(pTcb);
}

void PlaceParts(CMeronBat* p, float fBodyY)
{
	PlaceMonsBody(*p, MERONBAT, (int16_t)(int32_t)p->fX, (int16_t)(int32_t)fBodyY);
	PlaceMonsShadow(*p, (int16_t)(int32_t)p->fX, (int16_t)(int32_t)p->fY);
}

}  // namespace

void CMeronBat::Create(float x, float y, const char* pLabel)
{
	CMeronBat* p = CreateMons<CMeronBat>(&Wander, MERONBAT, x, y, pLabel);
	// Creation gives null when a pool is full, so the shadow may be touched only after the test.
	if (p) p->pShadow->cPrm.alpha = SHADOW_ALPHA;
}

void CMeronBat::Wander(TCB* pTcb)
{
	CMeronBat* p = Record(pTcb);
	// True means the hit has taken over the frame, so nothing below may move the bat or shoot.
	if (RunMonsHitBlock(pTcb, *p, MERONBAT)) return;
	++p->nCount;
	// The beam leaves from where the body was placed last frame, since PlaceParts runs at the end.
	// The cheap count test comes first.
	if (!IsMonsTick(p->nCount, GAP_PERIOD) && IsMonsNearScreen(*p) && HasMonsRoom(MERONBAT_STREAM_RESERVE))
		ShootAtHero<monsbeam::CBeam>(p->pBody->cPrm.x + BEAM_DX, p->pBody->cPrm.y + BEAM_DY, BEAM_SPEED);
	if (IsMonsTick(p->nCount, BEAT_PERIOD)) AdvanceMonsFrame(*p, MERONBAT);
	if (IsMonsTick(p->nCount, TURN_PERIOD)) p->nDir = RandomMonsDir();
	// A blocked step is undone, and the new direction is tried on the next frame.
	if (MoveMonsOrUndo(*p, MERONBAT, 1)) p->nDir = RandomMonsDir();
	p->fBob += BOB_STEP;
	PlaceParts(p, p->fY + BODY_DY + BOB_HEIGHT * std::sin(p->fBob));
}

void CMeronBat::KnockBack(TCB* pTcb)
{
	CMeronBat* p = Record(pTcb);
	if (StepMonsKnockBack(pTcb, *p, MERONBAT)) return;
	// Held at the middle of the bob; fBob is left alone, so Wander later picks the wave up where
	// it stopped.
	PlaceParts(p, p->fY + BODY_DY);
}

void CMeronBat::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), MERONBAT);
}
