/*
 * Moves flames along a line or round a circle, with one task and one pool record for each flame.
 * CreateFlame makes the task and record and lets Init add the sprite and two areas; the creators
 * then fill in the motion. Move and Rotate share a pattern: animate, remember the position, try
 * the next one, put the old one back if IsBlocked, then Place the sprite and areas. fX and fY hold
 * the position with its fraction, which the sprite's whole pixels would lose.
 */
#include "scene/game/objects/hazards/jamarfire.h"

#include <cmath>

#include "scene/framecell.h"
#include "scene/game/effects/effect.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/maphit.h"
#include "scene/game/objects/hazards/hazard.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sprite/sprite.h"

namespace {

static_assert(PoolBlockBytes(sizeof(CJamarFire)) <= P_MONS_SIZE.nRoomBytes &&
		PoolBlockBytes(sizeof(CJamarFireRot)) <= P_MONS_SIZE.nRoomBytes,
	"a fire bar fits P_MONS's room");

constexpr int LAYER = 8;
constexpr uint32_t FLAME_FLAGS = SPR_PAL8 | SPR_ADD;
constexpr int32_t FLAME_FRAMES = 15;
constexpr float AREA_D = 4, AREA_SZ = 16, CREATE_D = 8;
constexpr float TAG_W = 32, TAG_H = 16;
constexpr int32_t MAP_SZ = 15;

template <class T>
T* Record(TCB* pTcb)
{
	return static_cast<T*>(pTcb->pUser);
}

// The task and its record; null, with nothing left, when a pool is full.
template <class T>
T* CreateFlame(TaskFunc pState, float x, float y)
{
	TCB* pTcb = CreateRecordTask<T>(pState, SOLIDOBJ_TASK_LEVEL);
	if (!pTcb) return nullptr;
	T* p = Record<T>(pTcb);
	if (!p->Init(x, y)) {
		// Init registers both areas even when the sprite could not be made, so they must leave
		// their groups before the record that holds them is deleted.
		p->ReleaseParts();
		delete p;
		pTcb->pPool->KillTask(pTcb);
		return nullptr;
	}
	return p;
}

}  // namespace

bool CJamarFlame::Init(float x, float y)
{
	fX = x;
	fY = y;
	pSprite = CreateFrameSprite<CMapSprite>(FireFlameFrame(0), (int16_t)x, (int16_t)y, FLAME_FLAGS, LAYER);
	RegisterHazardArea(&cHitArea, x - CREATE_D, y - CREATE_D, AREA_SZ, AREA_SZ, HITKIND_FIRE, HITGROUP_MONS_ATTACK);
	RegisterHazardArea(&cFireArea, x - CREATE_D, y - CREATE_D, AREA_SZ, AREA_SZ, HITKIND_FIRE, HITGROUP_NEUTRAL);
	return pSprite != nullptr;
}

void CJamarFlame::Animate()
{
	// The picture changes on even counts, beginning with the first call, which goes from frame 0
	// to 1; after 14 comes 0 again.
	if ((nCount++ & 1) == 0) {
		nFrame = (nFrame + 1) % FLAME_FRAMES;
		ShowFrame(&pSprite->cPrm, FireFlameFrame(nFrame));
	}
}

bool CJamarFlame::IsBlocked() const
{
	// The fraction is cut off first, so both tests look at the same whole pixel on which Place
	// draws the sprite.
	const int32_t a = (int32_t)fX, b = (int32_t)fY;
	return FindTagInRect((float)a, (float)b, TAG_W, TAG_H) || MapHitTest(a, b, MAP_SZ, MAP_SZ) != 0;
}

void CJamarFlame::Place()
{
	pSprite->cPrm.x = (int16_t)fX;
	pSprite->cPrm.y = (int16_t)fY;
	cHitArea.x = cFireArea.x = fX + AREA_D;
	cHitArea.y = cFireArea.y = fY + AREA_D;
}

void CJamarFlame::ReleaseParts()
{
	CHitArea::Unregister(&cHitArea);
	CHitArea::Unregister(&cFireArea);
	ReleaseMapSprite(pSprite);
}

void CJamarFire::Create(float x, float y, int nDir, float fSpeed)
{
	CJamarFire* p = CreateFlame<CJamarFire>(&Move, x, y);
	if (!p) return;
	p->nDir = nDir;
	p->fSpeed = fSpeed;
}

void CJamarFire::CreateRot(float fCenterX, float fCenterY, float fRadius, float fSpeed)
{
	CJamarFireRot* p = CreateFlame<CJamarFireRot>(&Rotate, fCenterX, fCenterY);
	if (!p) return;
	p->fCenterX = fCenterX;
	p->fCenterY = fCenterY;
	p->fRadius = fRadius;
	p->fSpeed = fSpeed;
}

void CJamarFire::Move(TCB* pTcb)
{
	CJamarFire* p = Record<CJamarFire>(pTcb);
	p->Animate();
	const float x0 = p->fX, y0 = p->fY;
	StepInDir(&p->fX, &p->fY, p->nDir, p->fSpeed);
	if (p->IsBlocked()) {
		// The flame stays put for this frame and sets off the other way in the next, so it can
		// turn up to one step short of the obstacle.
		p->fX = x0;
		p->fY = y0;
		p->nDir = ReverseDir(p->nDir);
	}
	p->Place();
}

void CJamarFire::Rotate(TCB* pTcb)
{
	CJamarFireRot* p = Record<CJamarFireRot>(pTcb);
	p->Animate();
	const float x0 = p->fX, y0 = p->fY;
	// When blocked, the angle keeps the step and the speed's sign alone is turned. With angle 1.0
	// and speed 0.1 a block at 1.1 makes the speed -0.1, and the next call comes back to 1.0,
	// where the flame stood.
	p->fAngle += p->fSpeed;
	// Init put the flame at the centre, so the first free step takes it straight out to fRadius.
	p->fX = std::cos(p->fAngle) * p->fRadius + p->fCenterX;
	p->fY = std::sin(p->fAngle) * p->fRadius + p->fCenterY;
	if (p->IsBlocked()) {
		p->fSpeed = -p->fSpeed;
		p->fX = x0;
		p->fY = y0;
	}
	p->Place();
}
