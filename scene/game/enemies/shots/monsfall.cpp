#include "scene/game/enemies/shots/monsbeam.h"

#include "scene/framecell.h"
#include "scene/game/effects/effect.h"
#include "scene/game/enemies/ground/slim.h"
#include "scene/game/enemies/monsburst.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/map/map.h"
#include "scene/game/objects/hazards/rock.h"
#include "scene/soundslot.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"

namespace {

constexpr int BODY_LAYER = 4;
constexpr int AFTERIMAGE_LAYER = 7;
constexpr float FALL_HEIGHT = 120;
constexpr float FALL_LAUNCH = 4.0f;       // it rises a little before it falls
constexpr int16_t WARN_FRAMES = 30;       // before the fall
constexpr int16_t AFTERIMAGE_PERIOD = 8;  // frames of the fall

// What tells the two apart at their birth and in their fall.
struct FallKind {
	FrameCell cBody;
	uint32_t nBodyFlags;
	float fBodyD;  // the body's corner from the given point, on both axes
	FrameCell cShadow;
	int16_t nShadowDy;  // from the body's corner
	uint8_t nShadowAlpha;
	float fAreaDy, fAreaW, fAreaH;  // the area from the body's corner
	float fGravity;
	int nAfterImageFrames;
};

constexpr FallKind ROCK = {
	.cBody = {2, 224, 112, 32, 32},
	.nBodyFlags = 0,
	.fBodyD = -16,
	.cShadow = MONS_SHADOW_LARGE,
	.nShadowDy = 24,
	.nShadowAlpha = 128,
	.fAreaDy = 0,
	.fAreaW = 32,
	.fAreaH = 32,
	.fGravity = 1.4f,
	.nAfterImageFrames = 10,
};

constexpr FallKind SLIME = {
	.cBody = {1, 144, 48, 16, 16},
	.nBodyFlags = SPR_HIDE,
	.fBodyD = 0,
	.cShadow = MONS_SHADOW_SMALL,
	.nShadowDy = 8,
	.nShadowAlpha = 180,
	.fAreaDy = 8,
	.fAreaW = 16,
	.fAreaH = 8,
	.fGravity = 0.95f,
	.nAfterImageFrames = 20,
};

constexpr int32_t QUAKE_FRAMES = 10;
constexpr int16_t SPLASH_FRAMES = 10;  // the landed slime hurts

// The shattered rock's debris and puffs, from its corner.
constexpr int DEBRIS_DX = 8, DEBRIS_DY = 16;
constexpr int DEBRIS_DIRS[] = {5, 7, 3, 1, 6, 2, 4, 0};
constexpr int PUFF_DX[] = {4, 4, 8, 4};
constexpr int PUFF_DY[] = {0, 8, 8, 10};

// Its task running the first step, body and shadow over and on the spot,
// the area in the neutral group; nothing left when any is missing.
template <class T>
void CreateFalling(TaskFunc pFirst, const FallKind& k, float x, float y, int nOption)
{
	TCB* pTcb = nullptr;
	T* p = CreateMonsTask<T>(pFirst, &pTcb);
	if (!p) return;
	x += k.fBodyD;
	y += k.fBodyD;
	p->nFlags = nOption;
	p->nCount = 0;
	p->cJump.Reset();
	p->cJump.Start(FALL_LAUNCH);
	p->cJump.SetHeight(FALL_HEIGHT);
	p->cJump.SetGravity(k.fGravity);
	p->pSprite = CreateFrameSprite<CMapSprite>(k.cBody, (int16_t)x, (int16_t)y, k.nBodyFlags, BODY_LAYER);
	p->pShadow = CreateFrameSprite<CMapSprite>(
		k.cShadow, (int16_t)x, (int16_t)((int16_t)y + k.nShadowDy), 0, MONS_SHADOW_LAYER);
	if (!p->pSprite || !p->pShadow) {
		p->Release(pTcb);
		return;
	}
	p->pSprite->cPrm.oy = (int16_t)-FALL_HEIGHT;
	p->pSprite->cPrm.color = MONS_BODY_COLOUR;
	p->pShadow->cPrm.alpha = k.nShadowAlpha;
	CHitArea::Init(&p->cHitArea, x, y + k.fAreaDy, k.fAreaW, k.fAreaH, 0);
	CHitArea::Register(&p->cHitArea, HITGROUP_NEUTRAL);
}

// The area lies wholly outside the view. Asked of the view itself, not of
// the last resolution's bits: a hazard placed by the stage script takes its
// first step before any resolution has seen its area.
bool IsOffScreen(const CFallingHazard& h)
{
	const CHitArea& a = h.cHitArea;
	return (GetOffscreenBits((int32_t)a.x, (int32_t)a.y, (int32_t)a.w, (int32_t)a.h) & HIT_OFFSCREEN) != 0;
}

// The body drawn at its height.
void RaiseBody(CFallingHazard& h)
{
	h.pSprite->cPrm.oy = (int16_t)-h.cJump.GetHeight();
}

// A frame of the fall: the body raised; every 8th frame an after-image of it.
void FallInAir(CFallingHazard& h, const FallKind& k)
{
	RaiseBody(h);
	const CMapSpritePrm& b = h.pSprite->cPrm;
	if (IsMonsTick(++h.nCount, AFTERIMAGE_PERIOD))
		CZanzou::Create(b.x, (float)(b.y + b.oy), k.nAfterImageFrames, k.cBody, AFTERIMAGE_LAYER);
}

// The rock's area on the drawn rock.
void PlaceRockArea(CRockFall& r)
{
	const CMapSpritePrm& b = r.pSprite->cPrm;
	r.cHitArea.x = b.x;
	r.cHitArea.y = (float)(b.y + b.oy);
}

void ShatterRock(const CRockFall& r)
{
	const int x = r.pSprite->cPrm.x, y = r.pSprite->cPrm.y;
	for (int nDir : DEBRIS_DIRS) CStoneHahen::Create((int16_t)(x + DEBRIS_DX), (int16_t)(y + DEBRIS_DY), nDir);
	for (int i = 0; i < 4; ++i) CSmokeMin::Create(x + PUFF_DX[i], y + PUFF_DY[i], 0);
}

void HideSlime(CSlimFall& s)
{
	SetSpriteHidden(s.pSprite, true);
	SetSpriteHidden(s.pShadow, true);
}

}  // namespace

void CFallingHazard::Release(TCB* pTcb)
{
	CHitArea::Unregister(&cHitArea);
	ReleaseMapSprite(pSprite);
	ReleaseMapSprite(pShadow);
	pSprite = pShadow = nullptr;
	pTcb->pPool->KillTask(pTcb);
}

void CRockFall::Create(float x, float y, int nOption)
{
	CreateFalling<CRockFall>(&Wait, ROCK, x, y, nOption);
}

void CRockFall::Wait(TCB* pTcb)
{
	CRockFall* p = MonsRecord<CRockFall>(pTcb);
	if (++p->nCount <= WARN_FRAMES) return;
	RestartMonsState(pTcb, *p, &Fall);
}

void CRockFall::Fall(TCB* pTcb)
{
	CRockFall* p = MonsRecord<CRockFall>(pTcb);
	if (!p->cJump.Move()) {
		CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_MONS);
		ChangeMonsState(pTcb, &Land);
		return;
	}
	FallInAir(*p, ROCK);
	PlaceRockArea(*p);
}

void CRockFall::Land(TCB* pTcb)
{
	CRockFall* p = MonsRecord<CRockFall>(pTcb);
	if (p->cJump.Move() || p->cJump.Bound()) {
		RaiseBody(*p);
		PlaceRockArea(*p);
		return;
	}
	gDSound.Play(SE_HIT);
	StartJishin(QUAKE_FRAMES);
	if (p->nFlags & ROCKFALL_LEAVE_ROCK)
		CRock::Create(p->pSprite->cPrm.x, p->pSprite->cPrm.y, ROCK_ONCE);
	else
		ShatterRock(*p);
	p->Release(pTcb);
}

void CSlimFall::Create(float x, float y, int nOption)
{
	CreateFalling<CSlimFall>(&Warn, SLIME, x, y, nOption);
}

void CSlimFall::Warn(TCB* pTcb)
{
	CSlimFall* p = MonsRecord<CSlimFall>(pTcb);
	if (p->nCount == 0 && !IsOffScreen(*p)) gDSound.Play(SE_DROP);
	if (++p->nCount <= WARN_FRAMES) return;
	SetSpriteHidden(p->pSprite, false);
	RestartMonsState(pTcb, *p, &Fall);
}

void CSlimFall::Fall(TCB* pTcb)
{
	CSlimFall* p = MonsRecord<CSlimFall>(pTcb);
	if (p->cJump.Move()) {
		FallInAir(*p, SLIME);
		return;
	}
	CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_MONS);
	HideSlime(*p);
	if (!IsOffScreen(*p)) gDSound.Play(SE_SPLASH);
	const int16_t x = p->pSprite->cPrm.x, y = p->pSprite->cPrm.y;
	BurstMons(&CSlimHahen::Create, x, y);
	if (p->nFlags & SLIMFALL_LEAVE_SLIME) CSlimMid::Create(x, y);
	RestartMonsState(pTcb, *p, &Land);
}

void CSlimFall::Land(TCB* pTcb)
{
	CSlimFall* p = MonsRecord<CSlimFall>(pTcb);
	if (++p->nCount < SPLASH_FRAMES) return;
	CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_NEUTRAL);
	HideSlime(*p);
	if (p->nFlags & SLIMFALL_REPEAT)
		ChangeMonsState(pTcb, &Reset);
	else
		p->Release(pTcb);
}

void CSlimFall::Reset(TCB* pTcb)
{
	CSlimFall* p = MonsRecord<CSlimFall>(pTcb);
	if (IsOffScreen(*p)) return;
	SetSpriteHidden(p->pSprite, true);
	SetSpriteHidden(p->pShadow, false);
	p->cJump.Start(FALL_LAUNCH);
	p->cJump.SetHeight(FALL_HEIGHT);
	p->pSprite->cPrm.oy = (int16_t)-FALL_HEIGHT;
	RestartMonsState(pTcb, *p, &Warn);
}
