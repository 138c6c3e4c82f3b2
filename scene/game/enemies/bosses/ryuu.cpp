/*
 * Runs the serpent as one task for the head and one for each segment, joined only through their
 * trails. The head's states steer it and push its pose into its trail; each segment reads an old
 * pose from its leader's trail, draws itself there and pushes that pose into its own. Flash and
 * death travel the same chain: SetStatus writes into the follower's record, and the follower
 * passes the status on when its own task runs. Creation is all or nothing, since every segment
 * needs the part ahead of it.
 */
#include "scene/game/enemies/bosses/ryuu.h"

#include <algorithm>
#include <cmath>

#include "scene/game/draw/rotatedquad.h"
#include "scene/game/effects/effect.h"
#include "scene/game/enemies/bosses/chain.h"
#include "scene/game/enemies/damage.h"
#include "scene/game/enemies/mons.h"
#include "scene/game/enemies/monsblast.h"
#include "scene/game/enemies/monsblock.h"
#include "scene/game/enemies/monsburst.h"
#include "scene/game/enemies/monsheading.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/map/direction.h"
#include "scene/game/stage/area.h"
#include "scene/soundslot.h"
#include "system/random.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"

namespace {

constexpr int32_t HP = 30;
constexpr float START_HEADING = 0.1f;
constexpr float START_TURN = 0.2f;
constexpr float SPEED = 0.8f;
constexpr float CHASE_TURN_STEP = 0.005f;
constexpr float CHASE_TURN_MAX = 0.08f;
constexpr int16_t CIRCLE_FRAMES = 120;
constexpr int16_t CHASE_FRAMES = 120;
constexpr int16_t HURT_FRAMES = 10;
constexpr int16_t HOVER_FRAMES = 30;
constexpr int16_t DYING_FRAMES = 120;
constexpr int16_t BLAST_PERIOD = 32;
constexpr uint8_t BLAST_SPREAD = 32;
constexpr int16_t FLAME_PERIOD = 4;
constexpr float FLAME_STEP = 10;
constexpr float FLAME_REACH = 100;
constexpr float FLAME_AHEAD = 16;  // the first flame lies this much beyond the step
constexpr float FLAME_DX = -8, FLAME_DY = -8;
constexpr int16_t ANIM_PERIOD = 8;
// A burning arrow: both kinds at once.
constexpr uint32_t HURTING_KINDS = HITKIND_ARROW | HITKIND_FIRE;

// Drawing: quads of bank 3, corners (-1, -1) .. (1, 1) scaled.
constexpr uint8_t BANK = 3;
constexpr CVec2 CORNERS[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
constexpr float HEAD_SCALE = 16;
constexpr float SEGMENT_SCALE = 16;  // times the segment's own
// The two head frames start at u 128 and 160; the last column of the second, 160 + 31 = 191, ends
// just before the segment's texture at 192.
constexpr uint16_t HEAD_U = 128, HEAD_V = 224, HEAD_FRAME_W = 32, HEAD_LAST = 31;
constexpr uint16_t SEGMENT_U[4] = {192, 207, 207, 192};
constexpr uint16_t SEGMENT_V[4] = {224, 224, 239, 239};

// The body's hit areas: 32 x 32 about the middle.
constexpr float AREA_SZ = 32, AREA_D = -16;

// The segments' scales, first to last.
constexpr float SEGMENT_SCALES[RYUU_SEGMENTS] = {1, 1, 1, 1, 1, 1, 1, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f};
// A follower reads its leader's trail this many slots ahead of the write index.
constexpr int32_t FOLLOW_SLOTS = 14;

CRyuu* Head(TCB* pTcb)
{
	return MonsBlock<CRyuu>(pTcb);
}

CRyuuBody* Segment(TCB* pTcb)
{
	return MonsBlock<CRyuuBody>(pTcb);
}

void PlaceArea(CHitArea& a, float x, float y)
{
	a.x = x + AREA_D;
	a.y = y + AREA_D;
}

// A dying part's frame: every 32nd a small explosion up and left of its
// middle, until the counter passes 120: true then.
bool IsBurstOver(int16_t& nCount, float x, float y)
{
	// The caller's counter must start at 0 for the full 120 frames; explosions then fall on counts
	// 32, 64 and 96.
	if (++nCount > DYING_FRAMES) return true;
	BlastMonsAtRandom(nCount, BLAST_PERIOD, x, y, -BLAST_SPREAD, -BLAST_SPREAD);
	return false;
}

// The parts' common end: quad and hit area let go, four flesh fragments at the middle.
void Burst(CMapQuad* pQuad, CHitArea& a, float x, float y)
{
	CHitArea::Unregister(&a);
	ReleaseMapQuad(pQuad);
	BurstMons(&CMeatHahen::Create, (int16_t)x, (int16_t)y);
}

// A part made in this frame taken back, its record given back.
template <class T>
void UnmakePart(TCB* pTcb, T* p)
{
	CHitArea::Unregister(&p->cHitArea);
	ReleaseMapQuad(p->pQuad);
	EndMonsBlock(pTcb, nullptr, p);
}

}  // namespace

void CRyuuTrail::Init(float x, float y)
{
	cPoses.Fill({(int32_t)x, (int32_t)y, 0});
	nStatus = 0;
	pFollowerMark = nullptr;
}

void CRyuuTrail::Push(float x, float y, float fAngle)
{
	cPoses.Push({(int32_t)x, (int32_t)y, fAngle});
}

void CRyuuTrail::SetStatus(uint32_t n)
{
	// The status is kept here as well as sent, because a follower linked later copies it from
	// here.
	nStatus = n;
	if (pFollowerMark) *pFollowerMark = n;
}

const RyuuPose& CRyuuTrail::Follow() const
{
	// With 30 slots, 14 ahead of the write index is 16 pushes back: at index 20 it reads slot 34 %
	// 30 = 4. At 0.8 pixels a push, neighbours lie about 13 pixels apart along the path.
	return cPoses.Ahead(FOLLOW_SLOTS);
}

CRyuu* CRyuu::Create(float x, float y, const char* pLabel, int)
{
	TCB* pTcb = nullptr;
	CRyuu* p = CreateMonsBlockTask<CRyuu>(&Circle, &pTcb);
	if (!p) return nullptr;
	const uint16_t aU[4] = {HEAD_U, HEAD_U + HEAD_LAST, HEAD_U + HEAD_LAST, HEAD_U};
	const uint16_t aV[4] = {HEAD_V, HEAD_V, HEAD_V + HEAD_LAST, HEAD_V + HEAD_LAST};
	p->pQuad = CreateMonsQuad(BANK, aU, aV);
	if (!p->pQuad) {
		UnmakePart(pTcb, p);
		return nullptr;
	}
	p->nHp = HP;
	p->nFrame = 0;
	p->nCount = 0;
	p->fX = x;
	p->fY = y;
	p->fHeading = START_HEADING;
	p->fTurn = START_TURN;
	p->fFire = 0;
	p->cTrail.Init(x, y);
	CopyMonsLabel(p->szLabel, pLabel);
	p->UpdateQuad();
	CHitArea::Init(&p->cHitArea, x, y, AREA_SZ, AREA_SZ, HITKIND_HEAVY);
	CHitArea::Register(&p->cHitArea, HITGROUP_MONS);
	TCB* aSegments[RYUU_SEGMENTS] = {};
	CRyuuTrail* pLeader = &p->cTrail;
	// Each segment's own trail becomes the next one's leader, and a null trail stops the loop.
	// Raising RYUU_SEGMENTS without adding scales would give the extra segments scale 0.
	for (int i = 0; i < RYUU_SEGMENTS && pLeader; ++i) pLeader = CRyuuBody::Create(pLeader, SEGMENT_SCALES[i], &aSegments[i]);
	if (pLeader) return p;
	// A task is stored only for a finished segment. If the fifth fails, the first four entries are
	// set and are unmade here, then the head.
	for (TCB* pSegment : aSegments)
		if (pSegment) UnmakePart(pSegment, Segment(pSegment));
	UnmakePart(pTcb, p);
	return nullptr;
}

// The counted hit: a new player attack with arrow and fire at once.
bool CRyuu::TestHit(TCB* pTcb)
{
	if (!(cHitArea.nHitNew & HitFrom(HITGROUP_ATTACK))) return false;
	// Both bits must be present, so a plain arrow or plain fire leaves the head unharmed and its
	// state unchanged.
	if ((cHitArea.nKindRecv & HURTING_KINDS) != HURTING_KINDS) return false;
	gDSound.Play(SE_BOSS_HIT);
	nHp = CalcMonsDamage(nHp, cHitArea.nKindRecv);
	if (nHp > 0) {
		cTrail.SetStatus(cTrail.nStatus | RYUU_FLASH);
		SetMonsSpriteTint(pQuad, true);
		RestartMonsState(pTcb, *this, &Hurt);
	} else {
		// Replaces the whole word, so no flash bit goes down the body with the death mark.
		cTrail.SetStatus(RYUU_DEAD);
		RestartMonsState(pTcb, *this, &Dying);
	}
	return true;
}

void CRyuu::Move()
{
	MoveMonsAlongHeading(*this, SPEED);
	UpdateQuad();
	PlaceArea(cHitArea, fX, fY);
	// Pushed last, so the trail gets the pose just drawn. States that do not call Move push
	// nothing, and the first segment then holds its place while those behind close up on it.
	cTrail.Push(fX, fY, fHeading);
}

void CRyuu::UpdateQuad()
{
	if (IsMonsTick(nCount, ANIM_PERIOD)) {
		nFrame ^= 1;
		const uint16_t u = (uint16_t)(HEAD_U + HEAD_FRAME_W * nFrame);
		const uint16_t aU[4] = {u, (uint16_t)(u + HEAD_LAST), (uint16_t)(u + HEAD_LAST), u};
		std::copy(aU, aU + 4, pQuad->cPrm.u);
	}
	PlaceQuadCorners(&pQuad->cPrm, CORNERS, HEAD_SCALE, fHeading, fX, fY);
}

void CRyuu::Circle(TCB* pTcb)
{
	// Circle never sets fTurn: the first time it is START_TURN, a full round in about 31 frames,
	// and later it is whatever the last chase left.
	CRyuu* p = Head(pTcb);
	if (p->TestHit(pTcb)) return;
	if (++p->nCount > CIRCLE_FRAMES) {
		RestartMonsState(pTcb, *p, &Chase);
		return;
	}
	p->Move();
}

void CRyuu::Chase(TCB* pTcb)
{
	CRyuu* p = Head(pTcb);
	if (p->TestHit(pTcb)) return;
	if (++p->nCount > CHASE_FRAMES) {
		// Two of the three random values lead to Hover, one to Circle.
		RestartMonsState(pTcb, *p, GetRandomN(3) != 0 ? &Hover : &Circle);
		return;
	}
	p->fTurn = SteerMonsTurn(p->fTurn, p->fHeading, p->fX, p->fY, CHASE_TURN_STEP, CHASE_TURN_MAX);
	p->Move();
}

void CRyuu::Hurt(TCB* pTcb)
{
	CRyuu* p = Head(pTcb);
	// Hits are not tested here, so the head cannot be hurt again during these 10 frames.
	if (++p->nCount <= HURT_FRAMES) return;
	p->cTrail.SetStatus(p->cTrail.nStatus & ~RYUU_FLASH);
	SetMonsSpriteTint(p->pQuad, false);
	RestartMonsState(pTcb, *p, GetRandomN(3) != 0 ? &Hover : &Chase);
}

void CRyuu::Hover(TCB* pTcb)
{
	CRyuu* p = Head(pTcb);
	if (p->TestHit(pTcb)) return;
	if (++p->nCount > HOVER_FRAMES) {
		// A hit can cut the breath short and leave fFire part way, so it is cleared before each
		// new line of flames.
		p->fFire = 0;
		ChangeMonsState(pTcb, &BreatheFire);
		return;
	}
	p->UpdateQuad();
}

void CRyuu::BreatheFire(TCB* pTcb)
{
	CRyuu* p = Head(pTcb);
	if (p->TestHit(pTcb)) return;
	if (!IsMonsTick(++p->nCount, FLAME_PERIOD)) return;
	// Steps 10 to 100 each make a flame, ten in all, lying 26 to 116 pixels ahead along the
	// heading; the step to 110 ends the breath.
	p->fFire += FLAME_STEP;
	if (p->fFire > FLAME_REACH) {
		p->fFire = 0;
		ChangeMonsState(pTcb, &Chase);
		return;
	}
	const float fReach = p->fFire + FLAME_AHEAD;
	CFireObj::Create((int16_t)(p->fX + FLAME_DX + std::cos(p->fHeading) * fReach),
		(int16_t)(p->fY + FLAME_DY + std::sin(p->fHeading) * fReach), DIR_NONE, 0);
	p->UpdateQuad();
}

void CRyuu::Dying(TCB* pTcb)
{
	CRyuu* p = Head(pTcb);
	if (!IsBurstOver(p->nCount, p->fX, p->fY)) return;
	Die(pTcb);
}

void CRyuu::Die(TCB* pTcb)
{
	CRyuu* p = Head(pTcb);
	Burst(p->pQuad, p->cHitArea, p->fX, p->fY);
	if (p->szLabel[0]) StartEvent(p->szLabel);
	// Must come before the block is freed, as the trail lies inside it. After TestHit this repeats
	// the mark; if Die is called directly, it is what sets the segments dying.
	p->cTrail.SetStatus(RYUU_DEAD);
	EndMonsBlock(pTcb, nullptr, p);
}

CRyuuTrail* CRyuuBody::Create(CRyuuTrail* pLeader, float fScale, TCB** ppTcb)
{
	TCB* pTcb = nullptr;
	CRyuuBody* p = CreateMonsBlockTask<CRyuuBody>(&Follow, &pTcb);
	if (!p) return nullptr;
	p->pQuad = CreateMonsQuad(BANK, SEGMENT_U, SEGMENT_V);
	if (!p->pQuad) {
		UnmakePart(pTcb, p);
		return nullptr;
	}
	// The leader has not moved yet, so every slot of its trail holds the same place and slot 0
	// will do.
	const RyuuPose& cStart = pLeader->cPoses.aPoses[0];
	p->nFrame = 0;
	p->nCount = 0;
	p->fX = (float)cStart.x;
	p->fY = (float)cStart.y;
	p->fAngle = START_HEADING;
	p->fScale = fScale;
	// Linked only once the quad exists, so a failed segment leaves no pointer to its record in the
	// leader. UpdateQuad below needs both pLeader and an initialised trail.
	p->pLeader = pLeader;
	p->nLeaderMark = pLeader->nStatus;
	pLeader->pFollowerMark = &p->nLeaderMark;
	p->cTrail.Init(p->fX, p->fY);
	p->UpdateQuad();
	CHitArea::Init(&p->cHitArea, p->fX, p->fY, AREA_SZ, AREA_SZ, HITKIND_HARD);
	CHitArea::Register(&p->cHitArea, HITGROUP_MONS);
	*ppTcb = pTcb;
	return &p->cTrail;
}

void CRyuuBody::UpdateQuad()
{
	const RyuuPose& cPose = pLeader->Follow();
	fX = (float)cPose.x;
	fY = (float)cPose.y;
	fAngle = cPose.fAngle;
	PlaceQuadCorners(&pQuad->cPrm, CORNERS, SEGMENT_SCALE * fScale, fAngle, fX, fY);
	// Pushed every frame, even when the pose has not changed; this keeps the delay to the next
	// segment at 16 frames.
	cTrail.Push(fX, fY, fAngle);
}

void CRyuuBody::Follow(TCB* pTcb)
{
	CRyuuBody* p = Segment(pTcb);
	// Tested before anything reads pLeader: the leader's record is freed after its own burst, and
	// from here on the segment uses only its own.
	if (p->nLeaderMark & RYUU_DEAD) {
		p->cTrail.SetStatus(RYUU_DEAD);
		CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_NEUTRAL);
		RestartMonsState(pTcb, *p, &Dying);
		return;
	}
	const bool bFlash = (p->nLeaderMark & RYUU_FLASH) != 0;
	// Copied both ways each frame, so the end of the flash travels down the body just as its start
	// does.
	p->cTrail.SetStatus(bFlash ? p->cTrail.nStatus | RYUU_FLASH : p->cTrail.nStatus & ~RYUU_FLASH);
	SetMonsSpriteTint(p->pQuad, bFlash);
	ClinkIfStruck(p->cHitArea);
	++p->nCount;
	p->UpdateQuad();
	PlaceArea(p->cHitArea, p->fX, p->fY);
}

void CRyuuBody::Dying(TCB* pTcb)
{
	CRyuuBody* p = Segment(pTcb);
	if (!IsBurstOver(p->nCount, p->fX, p->fY)) return;
	gDSound.Play(SE_KILL);
	Die(pTcb);
}

void CRyuuBody::Die(TCB* pTcb)
{
	CRyuuBody* p = Segment(pTcb);
	Burst(p->pQuad, p->cHitArea, p->fX, p->fY);
	EndMonsBlock(pTcb, nullptr, p);
}
