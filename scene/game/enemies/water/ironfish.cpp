#include "scene/game/enemies/water/ironfish.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/enemies/water/swimmer.h"
#include "scene/game/items/drop.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/random.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"

namespace {

// Two frames leaping left, two leaping right.
constexpr FrameCell FISH_CELLS[] = {
	{1, 128, 208, 16, 16},
	{1, 144, 208, 16, 16},
	{1, 128, 224, 16, 16},
	{1, 144, 224, 16, 16},
};

constexpr MonsKind FISH = {
	.fAreaDx = 4,
	.fAreaDy = 4,
	.fAreaW = 8,
	.fAreaH = 8,
	.nAreaGroup = HITGROUP_NEUTRAL,
	.nWallW = 16,
	.nWallH = 16,
	.pCells = FISH_CELLS,
	.nFrames = 2,
	.pShadowCell = &MONS_SHADOW_SMALL,
	.pDamage = nullptr,
	.pDrop = &DropItem,
	.pFragment = &CMeatHahen::Create,
	.pWander = &CIronFish::Swim,
	.pDie = &CIronFish::Die,
};

constexpr float LEAP_LAUNCH = 3.0f;
constexpr float LEAP_GRAVITY = 0.1f;
constexpr int16_t LEAP_PERIOD = 60;  // past it, one chance in five to leap
constexpr int32_t LEAP_CHANCE = 5;
constexpr int16_t FRAME_PERIOD = 4;
constexpr int16_t SHOT_FRAME = 30;
constexpr int16_t FLIPPED_END = 120;
constexpr float BEAM_SPEED = 1.5f;

CIronFish* Record(TCB* pTcb)
{
	return MonsRecord<CIronFish>(pTcb);
}

// The shadow on the water under the fish.
void PlaceShadow(CIronFish* p)
{
	PlaceMonsShadow(*p, (int16_t)p->fX, (int16_t)p->fY);
}

// Up out of the water, among the enemies, on a new jump.
void ThrowUp(CIronFish* p)
{
	p->cJump.Start(LEAP_LAUNCH);
	SurfaceMons(*p);
	CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_MONS);
}

// The body drawn raised by the height over its ground point, the hit area with it.
void PlaceInAir(CIronFish* p)
{
	const float fHeight = p->cJump.GetHeight();
	PlaceMonsAtPoint(*p, FISH);
	p->pBody->cPrm.oy = (int16_t)-(int32_t)fHeight;
	p->cHitArea.y -= fHeight;
	PlaceShadow(p);
}

// An arrow that begins to touch it kills it; any other new blow clinks.
// True when it died.
bool TestArrow(TCB* pTcb, CIronFish* p)
{
	if (!(p->cHitArea.nHitNew & HitFrom(HITGROUP_ATTACK))) return false;
	if (p->cHitArea.nKindRecv & HITKIND_ARROW) {
		KillMons(pTcb, FISH);
		return true;
	}
	gDSound.Play(SE_CLINK);
	return false;
}

}  // namespace

void CIronFish::Create(float x, float y, const char* pLabel)
{
	CIronFish* p = CreateMons<CIronFish>(&Swim, FISH, x, y, pLabel);
	if (!p) return;
	SetSpriteHidden(p->pBody, true);
	p->cJump.Reset();
	p->cJump.Start(LEAP_LAUNCH);
	p->cJump.SetGravity(LEAP_GRAVITY);
}

void CIronFish::Swim(TCB* pTcb)
{
	CIronFish* p = Record(pTcb);
	++p->nCount;
	if (IsMonsSurfacing(*p, LEAP_PERIOD, LEAP_CHANCE)) {
		p->nDir = GetRandom() % 2 + DIRVEC_L;
		ThrowUp(p);
		ChangeMonsState(pTcb, &Leap);
		return;
	}
	if (p->cHitArea.nKindRecv & HITKIND_QUAKE) {
		ThrowUp(p);
		RestartMonsState(pTcb, *p, &PopOut);
		return;
	}
	SwimMons(*p, FISH);
}

// Over the water a pixel a frame to its side, the beam at its 30th frame;
// it dives where it lands.
void CIronFish::Leap(TCB* pTcb)
{
	CIronFish* p = Record(pTcb);
	if (TestArrow(pTcb, p)) return;
	++p->nCount;
	if (!p->cJump.Move()) return DiveMons(pTcb, *p, FISH);
	if (IsMonsTick(p->nCount, FRAME_PERIOD)) p->nFrame ^= 1;
	ShowFrame(&p->pBody->cPrm, FISH_CELLS[(p->nDir == DIRVEC_R ? FISH.nFrames : 0) + p->nFrame]);
	const float x = p->fX;
	StepInDir(&p->fX, &p->fY, p->nDir, 1);
	if (!IsWaterAt((int32_t)p->fX, (int32_t)p->fY)) p->fX = x;
	PlaceInAir(p);
	if (p->nCount == SHOT_FRAME && IsMonsOnScreen(*p))
		ShootAtHero<monsbeam::CBeam>(p->fX, p->fY - p->cJump.GetHeight(), BEAM_SPEED);
}

// Thrown up upside down by the quake: it rises and falls in place, then lies belly-up.
void CIronFish::PopOut(TCB* pTcb)
{
	CIronFish* p = Record(pTcb);
	p->pBody->cPrm.flags |= SPR_FLIPY;
	if (TestArrow(pTcb, p)) return;
	++p->nCount;
	if (!p->cJump.Move()) {
		SplashMons(*p, true);
		RestartMonsState(pTcb, *p, &Flipped);
		return;
	}
	PlaceInAir(p);
}

// Belly-up on the water for 120 frames, then under again the right way up.
void CIronFish::Flipped(TCB* pTcb)
{
	CIronFish* p = Record(pTcb);
	++p->nCount;
	if (TestArrow(pTcb, p)) return;
	if (p->nCount > FLIPPED_END) {
		p->pBody->cPrm.flags &= ~SPR_FLIPY;
		return DiveMons(pTcb, *p, FISH);
	}
	PlaceMonsAtPoint(*p, FISH);
	p->pBody->cPrm.oy = 0;
	PlaceShadow(p);
}

// It dies where it is drawn, over the water.
void CIronFish::Die(TCB* pTcb)
{
	CIronFish* p = Record(pTcb);
	CMapSpritePrm& s = p->pBody->cPrm;
	s.y = (int16_t)(s.y + s.oy);
	s.oy = 0;
	DieMons(*p, FISH);
}
