/*
 * Runs a skull that drifts after the player, shoots, and darts away from a nearby swing. It starts
 * in Flee, goes on to Float, and returns to Flee when threatened; both pass attacks to
 * RunHitBlock, which can send it to another state. The ground point (fX, fY) takes the movement,
 * while Place derives the body from it with a sine bob and sets the shadow below. Steering
 * compares the player with the body, not with the ground point.
 */
#include "scene/game/enemies/flyers/skeletonhead.h"

#include <cmath>

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/hero/player.h"
#include "scene/game/items/drop.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/sound/dsound.h"

namespace {

// By direction (down, up, left, right), two frames each.
constexpr FrameCell SKULL_CELLS[] = {
	{2, 160, 80, 16, 12},
	{2, 176, 80, 16, 12},
	{2, 160, 92, 16, 12},
	{2, 176, 92, 16, 12},
	{2, 192, 80, 16, 12},
	{2, 208, 80, 16, 12},
	{2, 192, 92, 16, 12},
	{2, 208, 92, 16, 12},
};
// The cell of a direction and frame is direction * 2 + frame: left (2) with frame 1 is entry 5, at
// (208, 80).
constexpr int FRAMES_PER_DIR = 2;

// pWander is Flee rather than Float, so shared code that sends the skull on to pWander starts a
// new flight.
constexpr MonsKind SKULL = {
	.nHp = 3,
	.fAreaDx = 4,
	.fAreaDy = 4,
	.fAreaW = 8,
	.fAreaH = 8,
	.nKnockEnd = 10,
	.nKnockPace = 2,
	.pCells = SKULL_CELLS,
	.nFrames = FRAMES_PER_DIR,
	.pShadowCell = &MONS_SHADOW_SMALL,
	.pDrop = &DropItem,
	.pWander = &CSkeletonHead::Flee,
	.pStun = &CSkeletonHead::Stun,
	.pKnockBack = &CSkeletonHead::KnockBack,
	.pDie = &CSkeletonHead::Die,
	.bCellsByFacing = true,
};

constexpr uint32_t FRESH = 0x1;
constexpr int16_t FLEE_FRAMES = 10;
constexpr int16_t STUN_FRAMES = 60;
constexpr int FRAME_PERIOD = 4;
constexpr int KNOCK_FRAME_PERIOD = 8;
constexpr int SHOT_PERIOD = 32;
constexpr int FLEE_SHOT_PERIOD = 8;  // one beam in a flight of 10 frames
constexpr int FLOAT_AIM_PERIOD = 8;
constexpr float FLEE_STEP = 2;
constexpr float FLOAT_STEP = 0.25f;
constexpr int32_t SWING_NEAR = 64;
constexpr float PHASE_STEP = 0.06f;
constexpr float BOB_HEIGHT = 12;
constexpr float BODY_DY = -16;
constexpr int16_t SHADOW_DY = 4;
constexpr float BEAM_SPEED = 1.5f;

CSkeletonHead* Record(TCB* pTcb)
{
	return MonsRecord<CSkeletonHead>(pTcb);
}

bool IsAttacked(const CSkeletonHead* p)
{
	return (p->cHitArea.nHit & HitFrom(HITGROUP_ATTACK)) != 0;
}

bool IsBoomerang(const CSkeletonHead* p)
{
	return (p->cHitArea.nKindRecv & HITKIND_BOOMERANG) != 0;
}

// A boomerang stuns without a timer; any other attack hurts. True when the state changed.
bool RunHitBlock(TCB* pTcb, CSkeletonHead* p)
{
	if (!IsAttacked(p)) return false;
	// The result of HurtMons chooses the state that follows, and the caller learns whether it
	// changed.
	if (!IsBoomerang(p)) return FollowMonsHit(pTcb, SKULL, HurtMons(*p, SKULL));
	gDSound.Play(SE_KILL);
	RestartMonsState(pTcb, *p, SKULL.pStun);
	return true;
}

// The direction serves the picture only; Flee and Float move on both axes by comparing
// coordinates.
void Aim(CSkeletonHead* p)
{
	p->nDir = AimByRandomAxis(p->pBody->cPrm.x, p->pBody->cPrm.y);
}

// Call it after the count's step, as the tick is read from nCount.
void ShootOnTick(CSkeletonHead* p, int nPeriod)
{
	if (!IsMonsTick(p->nCount, nPeriod) || !IsMonsNearScreen(*p)) return;
	ShootAtHero<monsbeam::CBeam>(p->pBody->cPrm.x, p->pBody->cPrm.y, BEAM_SPEED);
}

// The steps of an axis: toward the player's coordinate when it lies beyond
// the body's, else back; away when it lies short of it, else forward.
float Toward(int32_t nPlayer, int16_t nBody, float fStep)
{
	// The step is never 0: on equal coordinates it goes back, so a skull level with the player
	// jitters about that line. Player 100 and body 90 give +0.25 in Float.
	return nPlayer > nBody ? fStep : -fStep;
}
// Player 100 and body 90 give -2 in Flee. Equal coordinates also give the negative step, so the
// skull still gets away.
float Away(int32_t nPlayer, int16_t nBody, float fStep)
{
	return nPlayer < nBody ? fStep : -fStep;
}

void Place(CSkeletonHead* p)
{
	p->fBob = BOB_HEIGHT * std::sin(p->fPhase);
	// A positive bob raises the body: fBob 12 puts it 28 pixels above the ground point, -12 only
	// 4.
	PlaceMonsBody(*p, SKULL, (int16_t)(int32_t)p->fX, (int16_t)(int32_t)(p->fY + BODY_DY - p->fBob));
	PlaceMonsShadow(*p, (int16_t)(int32_t)p->fX, (int16_t)((int32_t)p->fY + SHADOW_DY));
}

}  // namespace

void CSkeletonHead::Create(float x, float y, const char* pLabel)
{
	CSkeletonHead* p = CreateMons<CSkeletonHead>(&Flee, SKULL, x, y, pLabel);
	if (p) p->nFresh = FRESH;
}

void CSkeletonHead::Flee(TCB* pTcb)
{
	CSkeletonHead* p = Record(pTcb);
	// Counts 1 to 10 move and 11 ends the flight, so it covers up to 20 pixels on each axis.
	if (++p->nCount > FLEE_FRAMES) {
		// Cleared for good, so later flights can be interrupted by a hit.
		p->nFresh &= ~FRESH;
		RestartMonsState(pTcb, *p, &Float);
		return;
	}
	if (!(p->nFresh & FRESH) && RunHitBlock(pTcb, p)) return;
	Aim(p);
	if (IsMonsTick(p->nCount, FRAME_PERIOD)) AdvanceMonsFrame(*p, SKULL);
	ShootOnTick(p, FLEE_SHOT_PERIOD);
	// A reference to the sprite as last placed; both axes are judged from that place because Place
	// runs last.
	const CMapSpritePrm& b = p->pBody->cPrm;
	p->fX += Away(gAPPWORK.PlayerX, b.x, FLEE_STEP);
	p->fY += Away(gAPPWORK.PlayerY, b.y, FLEE_STEP);
	p->fPhase += PHASE_STEP;
	Place(p);
}

void CSkeletonHead::Float(TCB* pTcb)
{
	CSkeletonHead* p = Record(pTcb);
	// Comes before the swing test, so a swing that lands counts as a hit and not as a reason to
	// flee.
	if (RunHitBlock(pTcb, p)) return;
	const CMapSpritePrm& b = p->pBody->cPrm;
	// Both are needed: a swing from 64 pixels or more is ignored, and so is a near player who does
	// not swing.
	if ((gAPPWORK.PlayerState & PLAYER_SWING) &&
		DistanceBetween(gAPPWORK.PlayerX, gAPPWORK.PlayerY, b.x, b.y) < SWING_NEAR) {
		RestartMonsState(pTcb, *p, &Flee);
		return;
	}
	++p->nCount;
	if (IsMonsTick(p->nCount, FRAME_PERIOD)) AdvanceMonsFrame(*p, SKULL);
	ShootOnTick(p, SHOT_PERIOD);
	if (IsMonsTick(p->nCount, FLOAT_AIM_PERIOD)) Aim(p);
	p->fX += Toward(gAPPWORK.PlayerX, b.x, FLOAT_STEP);
	p->fY += Toward(gAPPWORK.PlayerY, b.y, FLOAT_STEP);
	p->fPhase += PHASE_STEP;
	Place(p);
}

void CSkeletonHead::Stun(TCB* pTcb)
{
	StepMonsTimedStun(pTcb, *Record(pTcb), SKULL, STUN_FRAMES);
}

void CSkeletonHead::KnockBack(TCB* pTcb)
{
	CSkeletonHead* p = Record(pTcb);
	if (IsMonsKnockBackOver(pTcb, *p, SKULL)) return;
	++p->nCount;
	if (IsMonsTick(p->nCount, KNOCK_FRAME_PERIOD)) AdvanceMonsFrame(*p, SKULL);
	// The whole push is added each frame. The phase does not advance, so the skull keeps its bob
	// height while it slides.
	p->fX += p->cHitArea.nPushX;
	p->fY += p->cHitArea.nPushY;
	Place(p);
}

void CSkeletonHead::Die(TCB* pTcb)
{
	CSkeletonHead* p = Record(pTcb);
	// Made first, while the body still holds the place of death.
	CSmokeMin::Create(p->pBody->cPrm.x, p->pBody->cPrm.y, 0);
	DieMons(*p, SKULL);
}
