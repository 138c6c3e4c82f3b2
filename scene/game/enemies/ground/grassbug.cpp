#include "scene/game/enemies/ground/grassbug.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monsblock.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/items/drop.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maphit.h"
#include "scene/game/map/maplayer.h"
#include "scene/soundslot.h"
#include "system/random.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"

namespace {

constexpr FrameCell BODY_CELLS[] = {
	{1, 160, 112, 16, 16},
	{1, 176, 112, 16, 16},
};
constexpr FrameCell COVER_CELLS[] = {
	{1, 64, 32, 16, 8},
	{1, 80, 32, 16, 8},
};

constexpr MonsKind GRASSBUG = {
	.nHp = 2,
	.fAreaDx = 4,
	.fAreaDy = 4,
	.fAreaW = 8,
	.fAreaH = 8,
	.nAreaGroup = HITGROUP_NEUTRAL,
	.nHitRules = MONSHIT_ARROW_KILLS,
	.nKnockPace = 1,
	.nKnockShift = 2,
	.nWallW = 16,
	.nWallH = 16,
	.pCells = BODY_CELLS,
	.nFrames = 2,
	.pDrop = &DropItem,
	.pFragment = &CSlimHahen::Create,
	.pWander = &CGrassBug::Wander,
	.pKnockBack = &CGrassBug::KnockBack,
	.pDie = &CGrassBug::Die,
};

constexpr int COVER_LAYER = 4;
constexpr float LEAP_LAUNCH = 3.0f;
constexpr float LEAP_GRAVITY = 0.15f;
constexpr int16_t CREEP_END = 180;
constexpr int16_t PEEK_END = 60;
constexpr int16_t FLIPPED_FRAMES = 60;
constexpr int16_t WANDER_HIDE_AFTER = 30;
constexpr int16_t FRAME_PERIOD = 8;
constexpr int16_t TURN_PERIOD = 16;
constexpr int16_t THROW_PERIOD = 16;
constexpr int32_t CELL_SZ = 16;
constexpr float CENTRE_D = 8;

CGrassBug* Record(TCB* pTcb)
{
	return MonsBlock<CGrassBug>(pTcb);
}

bool IsGrassChip(int32_t nChip)
{
	return (HanteiData.GetAttr(nChip) & MAPCHR_ATR_GRASS) != 0;
}

// The cell under the middle of the bug's box at (x, y) is grass: the centre
// probe of the wall test of that box. Off the map the test probes nothing,
// and there is no grass.
bool IsGrassUnder(float x, float y)
{
	if (!IsRectInMap((int32_t)x, (int32_t)y, GRASSBUG.nWallW, GRASSBUG.nWallH)) return false;
	return IsGrassChip(MapB.GetChip((int32_t)(x + CENTRE_D) / CELL_SZ, (int32_t)(y + CENTRE_D) / CELL_SZ));
}

bool IsOnGrass(const CGrassBug& m)
{
	return IsGrassUnder(m.fX, m.fY);
}

void Place(CGrassBug& m, float fHeight = 0)
{
	m.pBody->cPrm.x = (int16_t)m.fX;
	m.pBody->cPrm.y = (int16_t)(m.fY - fHeight);
	m.cHitArea.x = m.fX + GRASSBUG.fAreaDx;
	m.cHitArea.y = m.fY + GRASSBUG.fAreaDy - fHeight;
	m.pCover->cPrm.x = m.pBody->cPrm.x;
	m.pCover->cPrm.y = m.pBody->cPrm.y;
}

void SetFlipped(CGrassBug& m, bool bOn)
{
	SetSpriteFlag(m.pBody, SPR_FLIPY, bOn);
}

// Out of the grass: the body shows, the cover goes, it can touch the hero.
void ComeOut(CGrassBug& m)
{
	SetSpriteHidden(m.pBody, false);
	SetSpriteHidden(m.pCover, true);
	CHitArea::ChangeGroup(&m.cHitArea, HITGROUP_MONS);
}

void WalkOut(TCB* pTcb, CGrassBug& m)
{
	ComeOut(m);
	RestartMonsState(pTcb, m, &CGrassBug::Wander);
}

// Out with a rustle and two leaves into the air.
void SpringOut(TCB* pTcb, CGrassBug& m, TaskFunc pState)
{
	gDSound.Play(SE_RUSTLE);
	CFallenLeaf::Create((int16_t)m.fX, (int16_t)(m.fY - 8), 1);
	CFallenLeaf::Create((int16_t)(m.fX + 4), (int16_t)(m.fY - 4), 0);
	m.nDir = RandomMonsDir();
	ComeOut(m);
	m.cJump.Start(LEAP_LAUNCH);
	RestartMonsState(pTcb, m, pState);
}

// Under the grass, harmless.
void HideIn(TCB* pTcb, CGrassBug& m)
{
	SetSpriteHidden(m.pBody, true);
	SetSpriteHidden(m.pCover, true);
	CHitArea::ChangeGroup(&m.cHitArea, HITGROUP_NEUTRAL);
	RestartMonsState(pTcb, m, &CGrassBug::Creep);
}

// The hit test of the bug in the open; a blow that leaves it lying on its back rights it first.
bool RunBugHits(TCB* pTcb, CGrassBug& m)
{
	const MonsHit eHit = TestMonsHits(m, GRASSBUG);
	if (eHit == MonsHit::HURT) SetFlipped(m, false);
	return FollowMonsHit(pTcb, GRASSBUG, eHit);
}

}  // namespace

void CGrassBug::Create(float x, float y, const char* pLabel)
{
	TCB* pTcb = nullptr;
	CGrassBug* p = CreateMonsBlock<CGrassBug>(&Creep, GRASSBUG, x, y, pLabel, &pTcb);
	if (!p) return;
	p->pCover = CreateFrameSprite<CMapSprite>(COVER_CELLS[0], (int16_t)x, (int16_t)y, SPR_HIDE, COVER_LAYER);
	if (!p->pCover) {
		AbandonMonsBlock(pTcb, p);
		return;
	}
	SetSpriteHidden(p->pBody, true);
	p->nDir = GetRandom() % 2 + 2;
	p->cJump.Reset();
	p->cJump.Start(LEAP_LAUNCH);
	p->cJump.SetGravity(LEAP_GRAVITY);
}

// Unseen, attacks pass it by; a quake throws it out.
void CGrassBug::Creep(TCB* pTcb)
{
	CGrassBug* p = Record(pTcb);
	if (++p->nCount > CREEP_END) {
		SetSpriteHidden(p->pCover, false);
		RestartMonsState(pTcb, *p, &Peek);
		return;
	}
	if (p->cHitArea.nKindRecv & HITKIND_QUAKE) {
		SpringOut(pTcb, *p, &PopOut);
		return;
	}
	if (!IsOnGrass(*p)) {
		WalkOut(pTcb, *p);
		return;
	}
	if (IsMonsTick(p->nCount, TURN_PERIOD)) p->nDir = RandomMonsDir();
	const float x = p->fX, y = p->fY;
	if (!MoveMonsOrUndo(*p, GRASSBUG, 1) && !IsOnGrass(*p)) {
		p->fX = x;
		p->fY = y;
	}
	Place(*p);
}

// The grass over it rustles.
void CGrassBug::Peek(TCB* pTcb)
{
	CGrassBug* p = Record(pTcb);
	if (++p->nCount > PEEK_END) {
		SpringOut(pTcb, *p, &Leap);
		return;
	}
	if (!IsOnGrass(*p)) {
		WalkOut(pTcb, *p);
		return;
	}
	if (IsMonsTick(p->nCount, FRAME_PERIOD)) {
		p->nFrame = (p->nFrame + 1) % 2;
		ShowFrame(&p->pCover->cPrm, COVER_CELLS[p->nFrame]);
	}
	Place(*p);
}

// Up and down on the spot, throwing stones while near the screen.
void CGrassBug::Leap(TCB* pTcb)
{
	CGrassBug* p = Record(pTcb);
	if (RunMonsHitBlock(pTcb, *p, GRASSBUG)) return;
	++p->nCount;
	if (!p->cJump.Move()) {
		HideIn(pTcb, *p);
		return;
	}
	const float fHeight = p->cJump.GetHeight();
	if (IsMonsTick(p->nCount, THROW_PERIOD) && IsMonsNearScreen(*p))
		ShootAtHero<CStone>(p->fX, p->fY - fHeight);
	if (IsMonsTick(p->nCount, FRAME_PERIOD)) AdvanceMonsFrame(*p, GRASSBUG);
	Place(*p, fHeight);
}

void CGrassBug::Wander(TCB* pTcb)
{
	CGrassBug* p = Record(pTcb);
	if (RunMonsHitBlock(pTcb, *p, GRASSBUG)) return;
	++p->nCount;
	if (IsMonsTick(p->nCount, FRAME_PERIOD)) AdvanceMonsFrame(*p, GRASSBUG);
	if (IsMonsTick(p->nCount, TURN_PERIOD)) p->nDir = RandomMonsDir();
	float fToX = p->fX, fToY = p->fY;
	StepInDir(&fToX, &fToY, p->nDir, 1);
	MoveMonsOrUndo(*p, GRASSBUG, 1);
	if (p->nCount > WANDER_HIDE_AFTER && IsGrassUnder(fToX, fToY)) {
		HideIn(pTcb, *p);
		return;
	}
	Place(*p);
}

// A quarter push a frame until it lands: struck on the ground, at once.
void CGrassBug::KnockBack(TCB* pTcb)
{
	CGrassBug* p = Record(pTcb);
	++p->nCount;
	float fToX = 0, fToY = 0;
	GetMonsPushPoint(*p, GRASSBUG, &fToX, &fToY);
	PushMonsBack(*p, GRASSBUG);
	if (p->cJump.GetHeight() > 0 && p->cJump.Move()) {
		if (IsMonsTick(p->nCount, FRAME_PERIOD)) AdvanceMonsFrame(*p, GRASSBUG);
		Place(*p, p->cJump.GetHeight());
		return;
	}
	SetMonsTint(*p, false);
	Place(*p);
	if (IsGrassUnder(fToX, fToY))
		HideIn(pTcb, *p);
	else
		RestartMonsState(pTcb, *p, &Wander);
}

// Thrown up on its back.
void CGrassBug::PopOut(TCB* pTcb)
{
	CGrassBug* p = Record(pTcb);
	SetFlipped(*p, true);
	if (RunBugHits(pTcb, *p)) return;
	++p->nCount;
	if (!p->cJump.Move()) {
		CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_NEUTRAL);
		RestartMonsState(pTcb, *p, &Flipped);
		return;
	}
	Place(*p, p->cJump.GetHeight());
}

// On its back, harmless, for 60 frames.
void CGrassBug::Flipped(TCB* pTcb)
{
	CGrassBug* p = Record(pTcb);
	SetFlipped(*p, true);
	if (++p->nCount > FLIPPED_FRAMES) {
		SetFlipped(*p, false);
		RestartMonsState(pTcb, *p, &Wander);
		return;
	}
	if (RunBugHits(pTcb, *p)) return;
	Place(*p);
}

void CGrassBug::Die(TCB* pTcb)
{
	CGrassBug* p = Record(pTcb);
	ReleaseMapSprite(p->pCover);
	p->pCover = nullptr;
	DieMons(*p, GRASSBUG);
	delete p;
}
