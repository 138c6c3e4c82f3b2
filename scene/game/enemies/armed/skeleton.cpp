#include "scene/game/enemies/armed/skeleton.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/flyers/skeletonhead.h"
#include "scene/game/enemies/monsblock.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/hero/player.h"
#include "scene/game/items/drop.h"
#include "scene/game/map/direction.h"
#include "system/gamedata/appwork.h"
#include "system/process.h"
#include "system/task/task.h"

namespace {

// Two walking frames a facing, 16 x 24, drawn 8 above the corner.
constexpr FrameCell SKELETON_CELLS[] = {
	{2, 96, 80, 16, 24},
	{2, 112, 80, 16, 24},
	{2, 96, 104, 16, 24},
	{2, 112, 104, 16, 24},
	{2, 128, 80, 16, 24},
	{2, 144, 80, 16, 24},
	{2, 128, 104, 16, 24},
	{2, 144, 104, 16, 24},
};

constexpr MonsKind SKELETON = {
	.nHp = 5,
	.fAreaDx = 4,
	.fAreaDy = -4,
	.fAreaW = 8,
	.fAreaH = 16,
	.nKnockEnd = 10,
	.nKnockPace = 2,
	.nKnockShift = 1,
	.nWallW = 15,
	.nWallH = 15,
	.pCells = SKELETON_CELLS,
	.nFrames = 2,
	.pDrop = &DropItem,
	.pFragment = &CMeatHahen::Create,
	.pWander = &CSkeletonBody::Walk,
	.pKnockBack = &CSkeletonBody::KnockBack,
	.pDie = &CSkeletonBody::Die,
	.nWallDy = 6,  // its feet; tagged objects are met at the corner
	.bTagsBlock = true,
	.bCellsByFacing = true,
	.nKnockFramePeriod = 8,
	.bDeathPuff = true,
	.nBodyOy = -8,
};

constexpr uint32_t DEFLECTED = HITKIND_BOOMERANG | HITKIND_FIRE;
constexpr int32_t SWING_NEAR = 50;
constexpr int16_t LEAP_FRAMES = 10;
constexpr int16_t FRAME_PERIOD = 8;
constexpr int16_t RECOVER_FRAME_PERIOD = 4;
constexpr int16_t AIM_PERIOD = 64;
constexpr float WALK_STEP = 1;
constexpr float LEAP_STEP = 2;

CSkeletonBody* Record(TCB* pTcb)
{
	return MonsBlock<CSkeletonBody>(pTcb);
}

// Boomerangs and fire clink off; in its walk so does a blow from the front.
// Any other blow hurts: true, the step ends.
bool RunHits(TCB* pTcb, CSkeletonBody* p, bool bGuards)
{
	if (!IsMonsStruck(*p)) return false;
	if (p->cHitArea.nKindRecv & DEFLECTED) {
		DeflectMonsBlow(*p);
		return false;
	}
	if (bGuards && GuardMons(*p)) return false;
	return FollowMonsHit(pTcb, SKELETON, HurtMons(*p, SKELETON));
}

// One step away from the hero on each axis: false, undone, when walls or a tagged object stop it.
bool LeapAway(CSkeletonBody* p)
{
	const float x = p->fX, y = p->fY;
	p->fX += (float)gAPPWORK.PlayerX < x ? LEAP_STEP : -LEAP_STEP;
	p->fY += (float)gAPPWORK.PlayerY < y ? LEAP_STEP : -LEAP_STEP;
	if (!IsMonsWallAt(SKELETON, p->fX, p->fY)) return true;
	p->fX = x;
	p->fY = y;
	return false;
}

}  // namespace

void CSkeletonBody::Create(float x, float y, const char* pLabel)
{
	CreateMonsBlock<CSkeletonBody>(&Walk, SKELETON, x, y, pLabel);
}

void CSkeletonBody::Walk(TCB* pTcb)
{
	CSkeletonBody* p = Record(pTcb);
	if (RunHits(pTcb, p, true)) return;
	if ((gAPPWORK.PlayerState & PLAYER_SWING) &&
		DistanceBetween(gAPPWORK.PlayerX, gAPPWORK.PlayerY, (int32_t)p->fX, (int32_t)p->fY) < SWING_NEAR) {
		RestartMonsState(pTcb, *p, &Dodge);
		return;
	}
	++p->nCount;
	AnimateMons(*p, SKELETON, FRAME_PERIOD);
	if (IsMonsTick(p->nCount, AIM_PERIOD)) p->nDir = AimByRandomAxis(p->fX, p->fY);
	if (!IsMonsTick(p->nCount, 2)) return;
	if (MoveMonsOrUndo(*p, SKELETON, WALK_STEP)) p->nDir = RandomMonsDir();
	PlaceMonsAtPoint(*p, SKELETON);
}

// Facing the hero while it backs off; a wall ends the leap at once.
void CSkeletonBody::Dodge(TCB* pTcb)
{
	CSkeletonBody* p = Record(pTcb);
	if (++p->nCount > LEAP_FRAMES) {
		RestartMonsState(pTcb, *p, &Walk);
		return;
	}
	if (RunHits(pTcb, p, false)) return;
	p->nDir = AimByRandomAxis(p->fX, p->fY);
	ShowMonsFrame(*p, SKELETON);
	if (!LeapAway(p)) {
		p->nDir = RandomMonsDir();
		RestartMonsState(pTcb, *p, &Recover);
		return;
	}
	PlaceMonsAtPoint(*p, SKELETON);
}

void CSkeletonBody::Recover(TCB* pTcb)
{
	CSkeletonBody* p = Record(pTcb);
	if (RunHits(pTcb, p, false)) return;
	if (++p->nCount > LEAP_FRAMES) {
		ChangeMonsState(pTcb, &Walk);
		return;
	}
	AnimateMons(*p, SKELETON, RECOVER_FRAME_PERIOD);
	if (MoveMonsOrUndo(*p, SKELETON, LEAP_STEP)) p->nDir = RandomMonsDir();
	PlaceMonsAtPoint(*p, SKELETON);
}

void CSkeletonBody::KnockBack(TCB* pTcb)
{
	CSkeletonBody* p = Record(pTcb);
	if (StepMonsKnockBack(pTcb, *p, SKELETON)) return;
	PlaceMonsAtPoint(*p, SKELETON);
}

// The skull it leaves after its drop carries the label; the body raises none.
void CSkeletonBody::Die(TCB* pTcb)
{
	CSkeletonBody* p = Record(pTcb);
	const MonsFall cAt = LeaveMons(*p, SKELETON.pDrop);
	CSkeletonHead::Create(cAt.x, cAt.y, p->szLabel);
	ScatterMons(SKELETON, cAt);
	EndMonsBlock(pTcb, nullptr, p);
}
