/*
 * Steps a fixed turret that fires beams along one of eight directions. Create picks one of three
 * steps by type, and they differ in how they choose the direction and when they shoot. Each begins
 * with IsFrozen, which handles hits and counts down the silence, and does nothing more while that
 * lasts, so nCount stands still too.
 */
#include "scene/game/enemies/flyers/beamhead.h"

#include "scene/framecell.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"

namespace {

// By 8-way direction.
constexpr FrameCell TURRET_CELLS[DIR8_MAX] = {
	{2, 96, 160, 16, 16},
	{2, 112, 160, 16, 16},
	{2, 96, 144, 16, 16},
	{2, 112, 144, 16, 16},
	{2, 128, 144, 16, 16},
	{2, 144, 144, 16, 16},
	{2, 160, 144, 16, 16},
	{2, 176, 144, 16, 16},
};

constexpr int LEVEL_FIXED = 3;
constexpr int LEVEL_ROTATING = 4;
constexpr int LEVEL_AIMED = 5;

constexpr float AREA_OFFSET = 4;
constexpr float AREA_SIZE = 8;
constexpr int32_t BLAST_FREEZE = 180;
constexpr int32_t VOLLEY_PAUSE = 30;
constexpr int VOLLEY_PERIOD = 64;
constexpr int SHOT_PERIOD = 16;
constexpr int TURN_PERIOD = 8;
constexpr float BEAM_SPEED = 1.5f;
constexpr float DIR_STEP_ONE = 16384;

CBeamHead* Record(TCB* pTcb)
{
	// The record is not a CMons, so it is taken straight from the task.
	return static_cast<CBeamHead*>(pTcb->pWork);
}

// The turret's common start of a step: the clink, the blast's silence.
// True while it is silent.
bool IsFrozen(CBeamHead* p)
{
	if (p->cHitArea.nHitNew & HitFrom(HITGROUP_ATTACK)) gDSound.Play(SE_CLINK);
	// Another explosion during the silence starts the full 180 again. The frame that sets it
	// already counts as silent.
	if (p->cHitArea.nKindRecv & HITKIND_EXPLOSION) p->nFreeze = BLAST_FREEZE;
	if (p->nFreeze == 0) return false;
	--p->nFreeze;
	return true;
}

void Face(CBeamHead* p, int32_t nDir)
{
	p->nDir = nDir;
	ShowFrame(&p->pSprite->cPrm, TURRET_CELLS[nDir]);
}

// A beam from the sprite's corner a 0.9-pixel step of the direction, unless
// the turret is far off the view.
void Shoot(CBeamHead* p)
{
	if (p->cHitArea.nHit & HIT_OFFSCREEN_FAR) return;
	const float sx = p->pSprite->cPrm.x, sy = p->pSprite->cPrm.y;
	// The table holds fixed-point steps with 16384 as one pixel. The first point passed to the
	// beam only gives its direction; the second is where it starts.
	const CDirStep& s = gDirStep090[p->nDir];
	monsbeam::CBeam::Create(sx + (float)s.dx / DIR_STEP_ONE, sy + (float)s.dy / DIR_STEP_ONE, sx, sy, BEAM_SPEED);
}

void PlaceArea(CBeamHead* p)
{
	p->cHitArea.x = p->pSprite->cPrm.x + AREA_OFFSET;
	p->cHitArea.y = p->pSprite->cPrm.y + AREA_OFFSET;
}

}  // namespace

void CBeamHead::Create(int type, float x, float y)
{
	// Types 0 to 7 index the picture table directly, so a number outside the range must not get
	// further.
	if (!GOS_VERIFY(type>=0 && type<=9)) return;  // reported in these words
	TaskFunc pStep = &ShootFixed;
	int nLevel = LEVEL_FIXED;
	if (type == BEAMHEAD_ROTATING) {
		pStep = &ShootRotating;
		nLevel = LEVEL_ROTATING;
	} else if (type == BEAMHEAD_AIMED) {
		pStep = &ShootAimed;
		nLevel = LEVEL_AIMED;
	}
	TCB* pTcb = nullptr;
	CBeamHead* p = CreateMonsTask<CBeamHead>(pStep, &pTcb, nLevel);
	if (!p) return;
	p->nType = type;
	// A fixed type is its own direction, so type 2 faces down; the other two start facing right.
	p->nDir = type < BEAMHEAD_ROTATING ? type : 0;
	p->pSprite = CreateFrameSprite<CMapSprite>(TURRET_CELLS[p->nDir], (int16_t)x, (int16_t)y, 0, MONS_BODY_LAYER);
	if (!p->pSprite) {
		// The task already exists by now and would step a record without a sprite, so it has to
		// go.
		pTcb->pPool->KillTask(pTcb);
		return;
	}
	CHitArea::Init(&p->cHitArea, x + AREA_OFFSET, y + AREA_OFFSET, AREA_SIZE, AREA_SIZE, HITKIND_HARD);
	CHitArea::Register(&p->cHitArea, HITGROUP_MONS);
}

void CBeamHead::ShootFixed(TCB* pTcb)
{
	CBeamHead* p = Record(pTcb);
	if (IsFrozen(p)) return;
	++p->nCount;
	// Frame 64 is also a shot frame, and its beam still leaves because the pause takes hold on the
	// next step. A volley is thus beams at 16, 32, 48 and 64, then 30 silent frames.
	if (IsMonsTick(p->nCount, VOLLEY_PERIOD)) p->nFreeze = VOLLEY_PAUSE;
	if (IsMonsTick(p->nCount, SHOT_PERIOD)) Shoot(p);
	PlaceArea(p);
}

void CBeamHead::ShootRotating(TCB* pTcb)
{
	CBeamHead* p = Record(pTcb);
	if (IsFrozen(p)) return;
	// A full sweep takes 64 frames. It turns before it shoots, so the first beam goes down-right,
	// not right.
	if (IsMonsTick(++p->nCount, TURN_PERIOD)) {
		Face(p, (p->nDir + 1) % DIR8_MAX);
		Shoot(p);
	}
	PlaceArea(p);
}

void CBeamHead::ShootAimed(TCB* pTcb)
{
	CBeamHead* p = Record(pTcb);
	if (IsFrozen(p)) return;
	++p->nCount;
	// It turns every frame but fires every 16th, with no pause between volleys.
	Face(p, DirFromPoints(gAPPWORK.PlayerX, gAPPWORK.PlayerY, p->pSprite->cPrm.x, p->pSprite->cPrm.y));
	if (IsMonsTick(p->nCount, SHOT_PERIOD)) Shoot(p);
	PlaceArea(p);
}
