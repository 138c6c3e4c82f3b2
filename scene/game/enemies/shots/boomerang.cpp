/*
 * Throws a spinning boomerang out and brings it back to a thrower that may move or die meanwhile.
 * Create picks FlyStraight or FlyHoming as the task's step; TurnsBack, or a wall in straight
 * flight, switches it to Return, which runs until the catch. The record borrows the thrower's
 * position and flag through pointers, so each of the three steps first asks EndsWithoutThrower,
 * and returns at once when the state has changed or the task has ended.
 */
#include "scene/game/draw/boomerangshape.h"
#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/enemies/shots/monsshot.h"
#include "scene/game/map/maphit.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/gosassert.h"
#include "system/gosservice/dirtables.h"
#include "system/sound/dsound.h"

namespace {

constexpr int HOMING = -1;  // the direction of a throw that homes on the hero
constexpr int16_t RANGE = 60;  // frames out
constexpr float SPIN = 0.45f;  // radians a frame
constexpr float HOMING_SPEED = 1;
constexpr float RETURN_SPEED = 2;
constexpr int16_t WHIRL_PACE = 8;
// The catch box (boomerangshape.h) is also measured from the thrower's sprite.

// A frame's flight out by 8-way direction (0 right, then clockwise).
constexpr float OUT_X[8] = {1.75f, 1.75f, 0, -1.75f, -1.75f, -1.75f, 0, 1.75f};
// A diagonal throw covers 1.75 pixels across and 1 up or down a frame, so 60 frames take it 105 by
// 60 pixels.
constexpr float OUT_Y[8] = {0, 1, 1.75f, 1, 0, -1, -1.75f, -1};

void ChangeToReturn(TCB* pTcb, CBoomerangMT* p)
{
	RestartMonsState(pTcb, *p, &CBoomerangMT::Return);
}

// A step of the way back: up while below the target, else down.
float Toward(float f, float fTarget)
{
	// Exactly on the target it still steps down, so it swings around the target by up to 2 pixels
	// instead of settling; Return therefore judges the catch by overlapping boxes, not by equal
	// positions.
	return f < fTarget ? f + RETURN_SPEED : f - RETURN_SPEED;
}

}  // namespace

CBoomerangMT* CBoomerangMT::Create(int16_t x, int16_t y, int nDir, int16_t* pThrowerX, int16_t* pThrowerY,
	uint8_t* pOut)
{
	// OUT_X and OUT_Y have no entry for -1; only FlyStraight reads them, and HOMING selects the
	// other step.
	if (!GOS_VERIFY(nDir >= HOMING && nDir < DIR8_MAX)) return nullptr;
	if (!GOS_VERIFY(pThrowerX && pThrowerY && pOut)) return nullptr;
	TCB* pTcb = nullptr;
	CBoomerangMT* p = CreateMonsTask<CBoomerangMT>(
		nDir == HOMING ? &CBoomerangMT::FlyHoming : &CBoomerangMT::FlyStraight, &pTcb);
	if (!p) return nullptr;
	p->pQuad = CreateBoomerangQuad(MONSSHOT_LAYER);
	p->pShadow = CreateShotShadow(x, y);
	// Either one may be null while the other exists. *pOut has not been written yet, so a failed
	// throw leaves the thrower's flag alone.
	if (!p->pQuad || !p->pShadow) {
		ReleaseShotQuad(p->pQuad);
		ReleaseShotSprite(p->pShadow);
		EndShotTask(pTcb);
		return nullptr;
	}
	p->fX = x + BOOMERANG_MIDDLE_D;
	p->fY = y + BOOMERANG_MIDDLE_D;
	p->fAngle = 0;
	p->nDir = nDir;
	p->nCount = 0;
	p->nRange = RANGE;
	p->pThrowerX = pThrowerX;
	p->pThrowerY = pThrowerY;
	p->pOut = pOut;
	*pOut = 1;
	CHitArea::Init(&p->cHitArea, x, y, BOOMERANG_SZ, BOOMERANG_SZ, HITKIND_BOOMERANG);
	CHitArea::Register(&p->cHitArea, HITGROUP_MONS_ATTACK);
	p->UpdateQuad();
	gDSound.Play(SE_WHIRL);
	return p;
}

void CBoomerangMT::LoseThrower(CBoomerangMT* pBoomerang, const uint8_t* pOut)
{
	// The flag's address identifies the thrower. The three pointers are cleared together because
	// EndsWithoutThrower tests pOut alone on behalf of them all.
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
	if (IsShotWall((int16_t)(p->fX + BOOMERANG_WALL_D), (int16_t)(p->fY + BOOMERANG_WALL_D), BOOMERANG_WALL_SZ)) {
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
	if (IsRectOverlap(tx + BOOMERANG_CATCH_DX, ty + BOOMERANG_CATCH_DY, BOOMERANG_CATCH_SZ, BOOMERANG_CATCH_SZ, (int32_t)p->fX + BOOMERANG_CATCH_DX,
			(int32_t)p->fY + BOOMERANG_CATCH_DY, BOOMERANG_CATCH_SZ, BOOMERANG_CATCH_SZ)) {
		EndShot(pTcb, p);
		return;
	}
	p->fX = Toward(p->fX, (float)tx);
	p->fY = Toward(p->fY, (float)ty);
	p->Follow();
}

bool CBoomerangMT::TurnsBack(TCB* pTcb)
{
	// The count advances before anything is tested. The hero comes before the shield, so a frame
	// that has both turns the boomerang without a spark or clink.
	if (++nCount > nRange || IsHeroHit(cHitArea)) {
		ChangeToReturn(pTcb, this);
		return true;
	}
	if (IsShieldBlock(cHitArea)) {
		CBrightness::Create((int16_t)fX, (int16_t)(fY + BOOMERANG_QUAD_DY));
		gDSound.Play(SE_CLINK);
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
	PlaceBoomerang(pQuad, pShadow, fAngle, fX, fY);
}

void CBoomerangMT::Follow()
{
	cHitArea.x = fX + BOOMERANG_AREA_DX;
	cHitArea.y = fY + BOOMERANG_AREA_DY;
	if (IsMonsTick(nCount, WHIRL_PACE)) gDSound.Play(SE_WHIRL);
	UpdateQuad();
}

void CBoomerangMT::Release()
{
	// This tells the thrower of the catch; after LoseThrower pOut is null and nothing of the
	// thrower's is written.
	if (pOut) *pOut = 0;
	CHitArea::Unregister(&cHitArea);
	ReleaseShotQuad(pQuad);
	ReleaseShotSprite(pShadow);
}
