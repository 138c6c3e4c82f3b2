/*
 * Throws the boomerang and carries it through two task functions: Fly takes it out by a fixed step
 * for its direction, Return brings it back to the hero's current position until it is caught. The
 * change goes one way and keeps the record, so position, spin and hit area carry over. A frame
 * that moves it normally finishes in Follow, which brings the area, the sound and the picture
 * after the new middle. Create raises gAPPWORK.nShotBoomerang and End lowers it, which is what
 * CanThrow goes by.
 */
#include <new>

#include "scene/game/draw/boomerangshape.h"
#include "scene/game/hero/playerbeam.h"
#include "scene/game/hero/playershot.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/maphit.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"

namespace {

constexpr int16_t RANGE = 40;       // frames out
// At 1.45 pixels a frame along one axis, 40 frames reach 58 pixels and 60 reach 87.
constexpr int16_t RANGE_AIMED = 60;  // with a direction held at the throw
constexpr float SPIN = 0.4f;         // radians a frame
constexpr float RETURN_SPEED = 2;    // pixels a frame on each axis
constexpr int16_t WHIRL_PACE = 8;
constexpr int BOOMERANG_LAYER = 8;

// A frame's flight out by 8-way direction: 1.45 pixels along each axis it
// moves on, 1 vertically on a diagonal.
constexpr float OUT_X[DIR8_MAX] = {1.45f, 1.45f, 0, -1.45f, -1.45f, -1.45f, 0, 1.45f};
constexpr float OUT_Y[DIR8_MAX] = {0, 1, 1.45f, 1, 0, -1, -1.45f, -1};

static_assert(sizeof(CBoomerang) < P_PLAYER_SIZE.nTcbWorkSize, "the boomerang lives in a task's work area");

void ChangeToReturn(TCB* pTcb, CBoomerang* p)
{
	// Return has no time limit; the count restarts just to pace the whirl's sound.
	p->nCount = 0;
	pTcb->pPool->ChangeTask(pTcb, &CBoomerang::Return);
}

// Steps a full 2 pixels even when nearer: from 101 toward 100 it gives 99, then 101 again. So the
// catch must be an overlap test, not an equality.
float Toward(float f, int32_t nTarget)
{
	return f < (float)nTarget ? f + RETURN_SPEED : f - RETURN_SPEED;
}

}  // namespace

bool CBoomerang::CanThrow()
{
	const int32_t nMax = gGAMEDATA.HasItem(ITEMBIT_BOOMERANG2) ? SHOT_BOOMERANG2_MAX : SHOT_BOOMERANG_MAX;
	return gAPPWORK.nShotBoomerang < nMax;
}

void CBoomerang::Create(int16_t x, int16_t y, int nDir8)
{
	if (!CanThrow()) return;
	if (!GOS_VERIFY(nDir8 >= 0 && nDir8 < DIR8_MAX)) return;
	if (!GOS_VERIFY(sizeof(CBoomerang)<GOS.GetContext()->GetTcbWorkSize())) return;
	TCB* pTcb = CreateShotTask(&CBoomerang::Fly);
	if (!pTcb) return;
	CMapQuad* pQuad = CreateBoomerangQuad(BOOMERANG_LAYER);
	CMapSprite* pShadow = CreateShotShadow(x, y);
	if (!pQuad || !pShadow) {
		ReleaseShotQuad(pQuad);
		ReleaseShotSprite(pShadow);
		EndShotTask(pTcb);
		return;
	}
	CBoomerang* p = new (pTcb->pWork) CBoomerang();
	p->pQuad = pQuad;
	p->fX = x + BOOMERANG_MIDDLE_D;
	p->fY = y + BOOMERANG_MIDDLE_D;
	p->fAngle = 0;
	p->nDir = nDir8;
	// The pad is read once, at the throw; letting go later doesn't shorten the flight.
	p->nRange = PadToDir8() != DIR_NONE ? RANGE_AIMED : RANGE;
	p->nCount = 0;
	CHitArea::Init(&p->cHitArea, x, y, BOOMERANG_SZ, BOOMERANG_SZ, HITKIND_BOOMERANG);
	CHitArea::Register(&p->cHitArea, HITGROUP_ATTACK);
	p->pShadow = pShadow;
	p->SetQuad();
	++gAPPWORK.nShotBoomerang;
	gDSound.Play(SE_WHIRL);
}

void CBoomerang::Fly(TCB* pTcb)
{
	CBoomerang* p = static_cast<CBoomerang*>(pTcb->pWork);
	const CHitArea& a = p->cHitArea;
	const bool bMet = (a.nHit & (HitFrom(HITGROUP_MONS) | HitFrom(HITGROUP_TAGGED))) || (a.nKindRecv & HITKIND_HARD);
	// Touching a partner isn't enough: without the shot-stop kind the boomerang strikes it and
	// flies on.
	if (++p->nCount > p->nRange || (bMet && (a.nKindRecv & HITKIND_SHOTSTOP))) {
		ChangeToReturn(pTcb, p);
		return;
	}
	p->fX += OUT_X[p->nDir];
	p->fY += OUT_Y[p->nDir];
	// Tested after the step, which isn't taken back: Return starts from inside the blocked spot
	// and tests no walls.
	if (IsFlightBlocked((int32_t)(p->fX + BOOMERANG_WALL_D), (int32_t)(p->fY + BOOMERANG_WALL_D), BOOMERANG_WALL_SZ, BOOMERANG_WALL_SZ)) {
		ChangeToReturn(pTcb, p);
		return;
	}
	p->Follow();
}

void CBoomerang::Return(TCB* pTcb)
{
	CBoomerang* p = static_cast<CBoomerang*>(pTcb->pWork);
	++p->nCount;
	const int32_t px = gAPPWORK.PlayerX, py = gAPPWORK.PlayerY;
	// Both squares carry the same offset, so it cancels out and what counts is the distance from
	// the middle to the hero's position.
	if (IsRectOverlap((int32_t)p->fX + BOOMERANG_CATCH_DX, (int32_t)p->fY + BOOMERANG_CATCH_DY, BOOMERANG_CATCH_SZ, BOOMERANG_CATCH_SZ, px + BOOMERANG_CATCH_DX,
			py + BOOMERANG_CATCH_DY, BOOMERANG_CATCH_SZ, BOOMERANG_CATCH_SZ)) {
		p->End(pTcb);
		return;
	}
	p->fX = Toward(p->fX, px);
	p->fY = Toward(p->fY, py);
	p->Follow();
}

void CBoomerang::SetQuad()
{
	// Each call turns the picture, so call it once a frame; a full turn takes about 16 frames.
	fAngle += SPIN;
	PlaceBoomerang(pQuad, pShadow, fAngle, fX, fY);
}

void CBoomerang::Follow()
{
	cHitArea.x = fX + BOOMERANG_AREA_DX;
	cHitArea.y = fY + BOOMERANG_AREA_DY;
	// Create plays the first whirl itself; counting from 1, the next comes on frame 8.
	if (nCount % WHIRL_PACE == 0) gDSound.Play(SE_WHIRL);
	SetQuad();
}

void CBoomerang::End(TCB* pTcb)
{
	CHitArea::Unregister(&cHitArea);
	ReleaseShotQuad(pQuad);
	ReleaseShotSprite(pShadow);
	--gAPPWORK.nShotBoomerang;
	EndShotTask(pTcb);
}
