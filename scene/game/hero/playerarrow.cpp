#include <new>

#include "scene/framecell.h"
#include "scene/game/draw/rotatedquad.h"
#include "scene/game/effects/effect.h"
#include "scene/game/hero/playerbeam.h"
#include "scene/game/hero/playershot.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maphit.h"
#include "scene/game/map/maplayer.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr float PI = 3.14159265f;
constexpr float DIAGONAL = 0.70710678f;
constexpr int16_t ARROW_LIFE = 40;  // frames of a straight flight
constexpr float ARROW_SPEED = 3;
constexpr float LOB_SPEED = 1.4f;
constexpr float ARROW_RISE = -12;   // a straight arrow flies this high over its shadow
constexpr float LOB_LAUNCH = 4.0f;
constexpr float LOB_START_HEIGHT = 20;
constexpr float LOB_TIP = 0.04f;    // radians a frame a sideways lob tips down
constexpr float BOUNCE_LAUNCH = 3.0f;
constexpr float BOUNCE_HEIGHT = 16;  // off a wall or a hard partner
constexpr float BOUNCE_SPIN = 0.6f;
constexpr int32_t ARROW_WALL_SZ = 4;
constexpr int STRAIGHT_LAYER = 8;
constexpr int LOB_LAYER = 4;
// The sinking test's point from the shadow's top-left.
constexpr int32_t LAND_DX = 8, LAND_DY = 10;

// The arrow's picture (pointing right at angle 0) on a 16 x 8 quad drawn 4
// pixels right of and below the shadow's top-left, at its height.
constexpr uint8_t ARROW_BANK = 1;
constexpr uint16_t ARROW_U[4] = {96, 112, 112, 96};
constexpr uint16_t ARROW_V[4] = {24, 24, 31, 31};
constexpr CVec2 ARROW_CORNERS[4] = {{-0.5f, -0.25f}, {0.5f, -0.25f}, {0.5f, 0.25f}, {-0.5f, 0.25f}};
constexpr float ARROW_SCALE = 16;
constexpr float ARROW_MIDDLE = 4;
constexpr int16_t SHADOW_VERTICAL_OX = -3;

// By 4-way direction (down, up, left, right): the arrow's frame, whose size
// is its hit area's; a lob's first tilt; where the flame burns from the
// shadow's top-left at the arrow's height; the drift of a bounce.
constexpr FrameCell ARROW_FRAMES[4] = {
	{1, 120, 16, 8, 16}, {1, 112, 16, 8, 16}, {1, 96, 16, 16, 8}, {1, 96, 24, 16, 8}};
constexpr float LOB_ANGLES[4] = {PI / 2, 3 * PI / 2, 5 * PI / 4, -PI / 4};
constexpr int16_t FLAME_DX[4] = {-2, -2, -8, 4};
constexpr int16_t FLAME_DY[4] = {-12, -20, -16, -16};
constexpr float BOUNCE_DRIFT[4] = {1, -1, 1, -1};

// The fire's 16 flames, in the paletted bank the fire object's own pictures live in.
constexpr int32_t FLAME_FRAME_NUM = 16;
constexpr uint32_t FLAME_FLAGS = SPR_PAL8 | SPR_ADD;

// A step along an 8-way direction of one pixel's length.
constexpr float DIR8_X[DIR8_MAX] = {1, DIAGONAL, 0, -DIAGONAL, -1, -DIAGONAL, 0, DIAGONAL};
constexpr float DIR8_Y[DIR8_MAX] = {0, DIAGONAL, 1, DIAGONAL, 0, -DIAGONAL, -1, -DIAGONAL};

static_assert(sizeof(CArrow) < P_PLAYER_SIZE.nTcbWorkSize, "the arrow lives in a task's work area");

bool IsSideways(int nVec)
{
	return nVec == DIRVEC_L || nVec == DIRVEC_R;
}

}  // namespace

void CArrow::Create(int16_t x, int16_t y, int nDir8, int nFlags)
{
	if (gAPPWORK.nShotArrow >= SHOT_ARROW_MAX) return;
	if (!GOS_VERIFY(nDir8 >= 0 && nDir8 < DIR8_MAX)) return;
	if (!GOS_VERIFY(sizeof(CArrow)<GOS.GetContext()->GetTcbWorkSize())) return;
	const bool bLob = (nFlags & ARROW_LOB) != 0;
	TCB* pTcb = CreateShotTask(bLob ? &CArrow::Lob : &CArrow::Fly);
	if (!pTcb) return;
	CMapQuad* pQuad = CreatePictureQuad(ARROW_BANK, ARROW_U, ARROW_V, 0, bLob ? LOB_LAYER : STRAIGHT_LAYER);
	CMapSprite* pShadow = CreateShotShadow(x, y);
	CMapSprite* pFlame = CreateFrameSprite<CMapSprite>(FireFlameFrame(0), x, y, SPR_HIDE | FLAME_FLAGS, SHOT_LAYER);
	if (!pQuad || !pShadow || !pFlame) {
		ReleaseShotQuad(pQuad);
		ReleaseShotSprite(pShadow);
		ReleaseShotSprite(pFlame);
		EndShotTask(pTcb);
		return;
	}
	CArrow* p = new (pTcb->pWork) CArrow();
	const int nVec = Dir8ToVec(nDir8);
	p->pQuad = pQuad;
	p->nDir = nDir8;
	p->nCount = 0;
	p->fX = x;
	p->fY = y;
	p->fAngle = bLob ? LOB_ANGLES[nVec] : (float)nDir8 * PI / 4;
	p->fHeight = ARROW_RISE;
	p->cJump.Reset();
	p->cJump.Start(LOB_LAUNCH);
	p->cJump.SetHeight(LOB_START_HEIGHT);
	p->pShadow = pShadow;
	p->pFlame = pFlame;
	const uint32_t nKind = bLob ? HITKIND_ARROW | HITKIND_AIRBORNE : HITKIND_ARROW;
	CHitArea::Init(&p->cHitArea, x, y + ARROW_RISE, ARROW_FRAMES[nVec].w, ARROW_FRAMES[nVec].h, nKind);
	CHitArea::Register(&p->cHitArea, HITGROUP_ATTACK);
	p->SetQuad();
	++gAPPWORK.nShotArrow;
	gDSound.Play(SE_DING);
}

void CArrow::Fly(TCB* pTcb)
{
	CArrow* p = static_cast<CArrow*>(pTcb->pWork);
	const CHitArea& a = p->cHitArea;
	if (++p->nCount > ARROW_LIFE) {
		p->End(pTcb, true);
		return;
	}
	if (IsFlightBlocked((int32_t)p->fX, (int32_t)p->fY, ARROW_WALL_SZ, ARROW_WALL_SZ) ||
		(a.nKindRecv & HITKIND_HARD) || ((a.nHit & HitFrom(HITGROUP_TAGGED)) && (a.nKindRecv & HITKIND_SHOTSTOP))) {
		p->StartBounce(pTcb, true);
		return;
	}
	if (a.nHit & HitFrom(HITGROUP_MONS)) {
		p->End(pTcb, true);
		return;
	}
	p->Advance(ARROW_SPEED);
	p->cHitArea.x = p->fX;
	p->cHitArea.y = p->fY + p->fHeight;
	p->SetQuad();
}

void CArrow::Lob(TCB* pTcb)
{
	CArrow* p = static_cast<CArrow*>(pTcb->pWork);
	++p->nCount;
	if (p->cHitArea.nHit & HitFrom(HITGROUP_MONS)) {
		p->End(pTcb, true);
		return;
	}
	p->Advance(LOB_SPEED);
	if (p->cJump.Move()) {
		p->fHeight = -(float)(int32_t)p->cJump.GetHeight();
		p->cHitArea.x = p->fX;
		p->cHitArea.y = p->fY + p->fHeight;
		if (p->nDir == DIR8_R) p->fAngle += LOB_TIP;
		if (p->nDir == DIR8_L) p->fAngle -= LOB_TIP;
		p->SetQuad();
		return;
	}
	const int16_t x = (int16_t)p->fX, y = (int16_t)p->fY;
	const int32_t nChip = MapB.GetChip((int32_t)(p->fX + LAND_DX) / MAP_CHIP_SZ, (int32_t)(p->fY + LAND_DY) / MAP_CHIP_SZ);
	if (!(HanteiData.GetAttr(nChip) & MAPCHR_ATR_SUICYUU)) {
		p->StartBounce(pTcb, false);
		return;
	}
	const int bSound = (p->cHitArea.nHit & HIT_OFFSCREEN_FAR) == 0;
	CMizushibuki::Create(x, y, 1, bSound, 0);
	CMizushibuki::Create(x, y, 0, bSound, 0);
	CRipple::Create(x, y);
	p->End(pTcb, false);
}

void CArrow::Bounce(TCB* pTcb)
{
	CArrow* p = static_cast<CArrow*>(pTcb->pWork);
	p->fX += BOUNCE_DRIFT[Dir8ToVec(p->nDir)];
	if (!p->cJump.Move()) {
		p->End(pTcb, false);
		return;
	}
	p->fHeight = -(float)(int32_t)p->cJump.GetHeight();
	p->fAngle += BOUNCE_SPIN;
	p->cHitArea.x = p->fX;
	p->cHitArea.y = p->fY + p->fHeight;
	p->SetQuad();
}

void CArrow::SetQuad()
{
	PlaceQuadCorners(&pQuad->cPrm, ARROW_CORNERS, ARROW_SCALE, fAngle, fX + ARROW_MIDDLE,
		fY + ARROW_MIDDLE + fHeight);
	pShadow->cPrm.x = (int16_t)fX;
	pShadow->cPrm.y = (int16_t)fY;
	if (cHitArea.nKindRecv & HITKIND_FIRE) {
		cHitArea.nKind |= HITKIND_FIRE;
		SetSpriteHidden(pFlame, false);
	}
	if (!IsBurning()) return;
	const int nVec = Dir8ToVec(nDir);
	pFlame->cPrm.x = (int16_t)(fX + FLAME_DX[nVec]);
	pFlame->cPrm.y = (int16_t)(fY + FLAME_DY[nVec] + fHeight);
	ShowFrame(&pFlame->cPrm, FireFlameFrame(nCount % FLAME_FRAME_NUM));
}

bool CArrow::IsBurning() const
{
	return (cHitArea.nKind & HITKIND_FIRE) != 0;
}

void CArrow::Advance(float fSpeed)
{
	fX += DIR8_X[nDir] * fSpeed;
	fY += DIR8_Y[nDir] * fSpeed;
	pShadow->cPrm.ox = IsSideways(Dir8ToVec(nDir)) ? 0 : SHADOW_VERTICAL_OX;
}

// Off a wall or a hard partner, or from a lob's landing: harmless, spinning
// on a small hop. A burning arrow leaves its fire there.
void CArrow::StartBounce(TCB* pTcb, bool bFromFlight)
{
	SetQuad();
	if (IsBurning()) {
		CFireObj::Create(pFlame->cPrm.x, pFlame->cPrm.y, DIR_NONE, FIREOBJ_HERO);
		cHitArea.nKind &= ~HITKIND_FIRE;
	}
	SetSpriteHidden(pFlame, true);
	CHitArea::ChangeGroup(&cHitArea, HITGROUP_NEUTRAL);
	cJump.Start(BOUNCE_LAUNCH);
	if (bFromFlight) cJump.SetHeight(BOUNCE_HEIGHT);
	pTcb->pPool->ChangeTask(pTcb, &CArrow::Bounce);
}

void CArrow::End(TCB* pTcb, bool bLeaveFire)
{
	CHitArea::Unregister(&cHitArea);
	const bool bFire = bLeaveFire && IsBurning();
	const int16_t x = pFlame->cPrm.x, y = pFlame->cPrm.y;
	ReleaseShotQuad(pQuad);
	ReleaseShotSprite(pShadow);
	ReleaseShotSprite(pFlame);
	--gAPPWORK.nShotArrow;
	if (bFire) CFireObj::Create(x, y, DIR_NONE, FIREOBJ_HERO);
	EndShotTask(pTcb);
}
