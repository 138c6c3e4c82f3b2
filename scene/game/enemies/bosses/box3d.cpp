/*
 * Runs the cube as one task whose current state function is called each frame, with everything it
 * needs kept in the CBox3D record. Idle counts up to Wander, and a blow that leaves HP sends
 * either of them through TestHits to KnockBack, which returns to Idle. The moving states change
 * fX, fY and fSpin first and then call Place, which derives the mesh, hit area and shadow
 * positions from them. Die releases what the record holds but leaves the task alive, so Kill ends
 * the task afterwards.
 */
#include "scene/game/enemies/bosses/box3d.h"

#include <cmath>

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/damage.h"
#include "scene/game/enemies/monsburst.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsmesh.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/items/drop.h"
#include "scene/game/map/direction.h"
#include "scene/game/stage/area.h"
#include "scene/soundslot.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"

namespace {

constexpr MonsModel CUBE_MODEL = {0, 0, 6};
constexpr float CUBE_SCALE = 4;
constexpr int32_t CUBE_HP = 50;
constexpr float AREA_SIZE = 8;
constexpr float SPIN_STEP = 0.04f;
constexpr float BOB_HEIGHT = 4;
constexpr float STEP = 0.7f;
constexpr int16_t IDLE_END = 30;
constexpr int16_t TURN_PERIOD = 32;
constexpr int16_t KNOCK_END = 20;
constexpr int32_t WALL_SIZE = 16;
constexpr int16_t SHADOW_DX = -16;
constexpr int16_t SHADOW_DY = 8;

CBox3D* Record(TCB* pTcb)
{
	return MonsRecord<CBox3D>(pTcb);
}

// Mesh, hit area and shadow for the spin and the bob: the bob moves the mesh
// toward the screen's bottom and the area to the right.
void Place(CBox3D* p, float fBob)
{
	// One angle drives both rotations. The shadow ignores fBob and truncates to whole pixels, so
	// it stays on the ground while the mesh bobs.
	Mat44 rx, ry;
	PlaceMonsMesh(p->pMesh, p->fX, p->fY + fBob, CUBE_SCALE,
		MatProduct(*MatRotateX(&rx, p->fSpin), *MatRotateY(&ry, p->fSpin)));
	p->cHitArea.x = p->fX - AREA_SIZE / 2 + fBob;
	p->cHitArea.y = p->fY - AREA_SIZE / 2;
	p->pShadow->cPrm.x = (int16_t)((int32_t)p->fX + SHADOW_DX);
	p->pShadow->cPrm.y = (int16_t)((int32_t)p->fY + SHADOW_DY);
}

// A moving frame's spin and bob.
void Tumble(CBox3D* p)
{
	// The same angle sets the bob, so one full swing between -4 and 4 takes 2 pi / 0.04, about 157
	// moving frames.
	p->fSpin += SPIN_STEP;
	Place(p, BOB_HEIGHT * std::sin(p->fSpin));
}

void Kill(TCB* pTcb)
{
	gDSound.Play(SE_KILL);
	CBox3D::Die(pTcb);
	pTcb->pPool->KillTask(pTcb);
}

// The newly set hits: a boomerang restarts the counter, an explosion kills,
// any other attack takes HP and kills or pushes back. True when the step ends.
bool TestHits(TCB* pTcb, CBox3D* p)
{
	const CHitArea& a = p->cHitArea;
	if (!(a.nHitNew & HitFrom(HITGROUP_ATTACK))) return false;
	// Tested before the explosion and the damage, so a hit carrying the boomerang bit costs no HP.
	// Returning false lets the caller's step go on with the counter at 0, which prolongs a rest.
	if (a.nKindRecv & HITKIND_BOOMERANG) {
		p->nCount = 0;
		gDSound.Play(SE_KILL);
		return false;
	}
	if (a.nKindRecv & HITKIND_EXPLOSION) {
		Kill(pTcb);
		return true;
	}
	p->nHp = CalcMonsDamage(p->nHp, a.nKindRecv);
	if (p->nHp < 1) {
		Kill(pTcb);
		return true;
	}
	gDSound.Play(SE_HIT);
	RestartMonsState(pTcb, *p, &CBox3D::KnockBack);
	return true;
}

}  // namespace

void CBox3D::Create(float x, float y, const char* pLabel)
{
	TCB* pTcb = nullptr;
	CBox3D* p = CreateMonsTask<CBox3D>(&Idle, &pTcb);
	if (!p) return;
	p->nHp = CUBE_HP;
	p->fX = x;
	p->fY = y;
	CopyMonsLabel(p->szLabel, pLabel);
	p->pMesh = CreateMonsMesh(CUBE_MODEL);
	p->pShadow = CreateFrameSprite<CMapSprite>(MONS_SHADOW_LARGE, (int16_t)x, (int16_t)y, SPR_ALPHA, MONS_SHADOW_LAYER);
	// The hit area is not registered yet, so only the mesh, the shadow and the task need undoing.
	if (!p->pMesh || !p->pShadow) {
		ReleaseMonsMesh(p->pMesh);
		ReleaseMapSprite(p->pShadow);
		pTcb->pPool->KillTask(pTcb);
		return;
	}
	Mat44 turn;
	PlaceMonsMesh(p->pMesh, x, y, CUBE_SCALE, *MatRotateX(&turn, 0));
	p->pShadow->cPrm.alpha = MONS_SHADOW_ALPHA;
	CHitArea::Init(&p->cHitArea, x + AREA_SIZE / 2, y + AREA_SIZE / 2, AREA_SIZE, AREA_SIZE, 0);
	CHitArea::Register(&p->cHitArea, HITGROUP_MONS);
}

void CBox3D::Idle(TCB* pTcb)
{
	CBox3D* p = Record(pTcb);
	if (TestHits(pTcb, p)) return;
	if (++p->nCount > IDLE_END) {
		RestartMonsState(pTcb, *p, &Wander);
		return;
	}
	Place(p, BOB_HEIGHT);
}

void CBox3D::Wander(TCB* pTcb)
{
	CBox3D* p = Record(pTcb);
	if (TestHits(pTcb, p)) return;
	if (IsMonsTick(++p->nCount, TURN_PERIOD)) p->nDir = RandomMonsDir();
	float x = p->fX, y = p->fY;
	StepInDir(&x, &y, p->nDir, STEP);
	if (MoveMonsBoxOrUndo(*p, x, y, WALL_SIZE, WALL_SIZE)) p->nDir = RandomMonsDir();
	Tumble(p);
}

void CBox3D::KnockBack(TCB* pTcb)
{
	CBox3D* p = Record(pTcb);
	// Hits are not tested here. The counter rises by two a frame, so ten frames push and the
	// eleventh leaves with 21; Idle then rests from 22 to 30.
	if (++p->nCount > KNOCK_END) {
		ChangeMonsState(pTcb, &Idle);  // resting from the counter it reached
		return;
	}
	++p->nCount;
	// The shift halves the push and rounds down: 5 gives 2 pixels, -5 gives -3.
	MoveMonsBoxOrUndo(*p, p->fX + (float)(p->cHitArea.nPushX >> 1), p->fY + (float)(p->cHitArea.nPushY >> 1), WALL_SIZE,
		WALL_SIZE);
	Tumble(p);
}

void CBox3D::Die(TCB* pTcb)
{
	CBox3D* p = Record(pTcb);
	const int16_t x = (int16_t)p->fX, y = (int16_t)p->fY;
	// The area lives inside the task's record, so it must leave the register before the caller
	// ends the task.
	CHitArea::Unregister(&p->cHitArea);
	ReleaseMonsMesh(p->pMesh);
	ReleaseMapSprite(p->pShadow);
	p->pMesh = nullptr;
	p->pShadow = nullptr;
	DropItem(x, y);
	BurstMons(&CMeatHahen::Create, x, y);
	if (p->szLabel[0]) StartEvent(p->szLabel);
}
