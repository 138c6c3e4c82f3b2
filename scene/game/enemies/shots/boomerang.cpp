#include "scene/game/draw/rotatedquad.h"
#include "scene/game/effects/effect.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/enemies/shots/monsshot.h"
#include "scene/game/map/maphit.h"
#include "system/gamedata/appwork.h"
#include "system/gosassert.h"
#include "system/gosservice/dirtables.h"
#include "system/sound/dsound.h"

namespace {

constexpr int HOMING = -1;  // the direction of a throw that homes on the hero
constexpr int16_t RANGE = 60;  // frames out
constexpr float SZ = 16;
constexpr float SPIN = 0.45f;  // radians a frame
constexpr float HOMING_SPEED = 1;
constexpr float RETURN_SPEED = 2;
constexpr int32_t CATCH_SZ = 8;
constexpr int32_t WALL_SZ = 4;
constexpr int16_t WHIRL_PACE = 8;
constexpr int SE_WHIRL = 24;
// From the middle: the top-left given to the creator, the hit area, the
// quad's middle, the shadow, the wall probe and the catch box; the catch box
// from the thrower's sprite.
constexpr float MIDDLE_D = 8;
constexpr float AREA_DX = -8, AREA_DY = -20;
constexpr float QUAD_DY = -12;
constexpr float SHADOW_DX = -8;
constexpr float WALL_D = -2;
constexpr int32_t CATCH_DX = -8, CATCH_DY = -12;

constexpr uint8_t BOOMERANG_BANK = 1;
constexpr uint16_t BOOMERANG_U[4] = {192, 208, 208, 192};
constexpr uint16_t BOOMERANG_V[4] = {64, 64, 80, 80};
constexpr CVec2 BOOMERANG_CORNERS[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

// A frame's flight out by 8-way direction (0 right, then clockwise).
constexpr float OUT_X[8] = {1.75f, 1.75f, 0, -1.75f, -1.75f, -1.75f, 0, 1.75f};
constexpr float OUT_Y[8] = {0, 1, 1.75f, 1, 0, -1, -1.75f, -1};

void ChangeToReturn(TCB* pTcb, CBoomerangMT* p)
{
	p->nCount = 0;
	pTcb->pPool->ChangeTask(pTcb, &CBoomerangMT::Return);
}

// A step of the way back: up while below the target, else down.
float Toward(float f, float fTarget)
{
	return f < fTarget ? f + RETURN_SPEED : f - RETURN_SPEED;
}

}  // namespace

CBoomerangMT* CBoomerangMT::Create(int16_t x, int16_t y, int nDir, int16_t* pThrowerX, int16_t* pThrowerY,
	uint8_t* pOut)
{
	if (!GOS_VERIFY(nDir >= HOMING && nDir < DIR8_MAX)) return nullptr;
	if (!GOS_VERIFY(pThrowerX && pThrowerY && pOut)) return nullptr;
	TCB* pTcb = nullptr;
	CBoomerangMT* p = CreateMonsTask<CBoomerangMT>(
		nDir == HOMING ? &CBoomerangMT::FlyHoming : &CBoomerangMT::FlyStraight, &pTcb);
	if (!p) return nullptr;
	p->pQuad = CreatePictureQuad(BOOMERANG_BANK, BOOMERANG_U, BOOMERANG_V, 0, MONSSHOT_LAYER);
	p->pShadow = CreateShotShadow(x, y);
	if (!p->pQuad || !p->pShadow) {
		ReleaseShotQuad(p->pQuad);
		ReleaseShotSprite(p->pShadow);
		EndShotTask(pTcb);
		return nullptr;
	}
	p->fX = x + MIDDLE_D;
	p->fY = y + MIDDLE_D;
	p->fAngle = 0;
	p->nDir = nDir;
	p->nCount = 0;
	p->nRange = RANGE;
	p->pThrowerX = pThrowerX;
	p->pThrowerY = pThrowerY;
	p->pOut = pOut;
	*pOut = 1;
	CHitArea::Init(&p->cHitArea, x, y, SZ, SZ, HITKIND_BOOMERANG);
	CHitArea::Register(&p->cHitArea, HITGROUP_MONS_ATTACK);
	p->UpdateQuad();
	gDSound.Play(SE_WHIRL);
	return p;
}

void CBoomerangMT::LoseThrower(CBoomerangMT* pBoomerang, const uint8_t* pOut)
{
	if (!pBoomerang || !pOut || pBoomerang->pOut != pOut) return;
	pBoomerang->pThrowerX = nullptr;
	pBoomerang->pThrowerY = nullptr;
	pBoomerang->pOut = nullptr;
}

void CBoomerangMT::FlyStraight(TCB* pTcb)
{
	CBoomerangMT* p = MonsRecord<CBoomerangMT>(pTcb);
	if (p->EndsWithoutThrower(pTcb) || p->TurnsBack(pTcb)) return;
	p->fX += OUT_X[p->nDir];
	p->fY += OUT_Y[p->nDir];
	if (IsShotWall((int16_t)(p->fX + WALL_D), (int16_t)(p->fY + WALL_D), WALL_SZ)) {
		ChangeToReturn(pTcb, p);
		return;
	}
	p->Follow();
}

// Walls do not turn it.
void CBoomerangMT::FlyHoming(TCB* pTcb)
{
	CBoomerangMT* p = MonsRecord<CBoomerangMT>(pTcb);
	if (p->EndsWithoutThrower(pTcb) || p->TurnsBack(pTcb)) return;
	p->fX += (int32_t)p->fX < gAPPWORK.PlayerX ? HOMING_SPEED : -HOMING_SPEED;
	p->fY += (int32_t)p->fY < gAPPWORK.PlayerY ? HOMING_SPEED : -HOMING_SPEED;
	p->Follow();
}

// Through walls, the hero and the shield, for as long as it takes.
void CBoomerangMT::Return(TCB* pTcb)
{
	CBoomerangMT* p = MonsRecord<CBoomerangMT>(pTcb);
	if (p->EndsWithoutThrower(pTcb)) return;
	++p->nCount;
	const int32_t tx = *p->pThrowerX, ty = *p->pThrowerY;
	if (IsRectOverlap(tx + CATCH_DX, ty + CATCH_DY, CATCH_SZ, CATCH_SZ, (int32_t)p->fX + CATCH_DX,
			(int32_t)p->fY + CATCH_DY, CATCH_SZ, CATCH_SZ)) {
		EndShot(pTcb, p);
		return;
	}
	p->fX = Toward(p->fX, (float)tx);
	p->fY = Toward(p->fY, (float)ty);
	p->Follow();
}

bool CBoomerangMT::TurnsBack(TCB* pTcb)
{
	if (++nCount > nRange || IsHeroHit(cHitArea)) {
		ChangeToReturn(pTcb, this);
		return true;
	}
	if (IsShieldBlock(cHitArea)) {
		CBrightness::Create((int16_t)fX, (int16_t)(fY + QUAD_DY));
		gDSound.Play(SE_MONSSHOT_CLINK);
		ChangeToReturn(pTcb, this);
		return true;
	}
	return false;
}

bool CBoomerangMT::EndsWithoutThrower(TCB* pTcb)
{
	if (pOut) return false;
	EndShot(pTcb, this);
	return true;
}

void CBoomerangMT::UpdateQuad()
{
	fAngle += SPIN;
	PlaceQuadCorners(&pQuad->cPrm, BOOMERANG_CORNERS, SZ, fAngle, fX, fY + QUAD_DY);
	pShadow->cPrm.x = (int16_t)(fX + SHADOW_DX);
	pShadow->cPrm.y = (int16_t)fY;
}

void CBoomerangMT::Follow()
{
	cHitArea.x = fX + AREA_DX;
	cHitArea.y = fY + AREA_DY;
	if (nCount % WHIRL_PACE == 0) gDSound.Play(SE_WHIRL);
	UpdateQuad();
}

void CBoomerangMT::Release()
{
	if (pOut) *pOut = 0;
	CHitArea::Unregister(&cHitArea);
	ReleaseShotQuad(pQuad);
	ReleaseShotSprite(pShadow);
}
