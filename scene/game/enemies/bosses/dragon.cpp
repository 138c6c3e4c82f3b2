#include "scene/game/enemies/bosses/dragon.h"

#include <cmath>

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/bosses/giantmodel.h"
#include "scene/game/enemies/damage.h"
#include "scene/game/enemies/mons.h"
#include "scene/game/enemies/monsblast.h"
#include "scene/game/enemies/monsblock.h"
#include "scene/game/enemies/monsmesh.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/map.h"
#include "scene/game/stage/area.h"
#include "scene/game/stage/monsfactory.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/random.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"
#include "system/task/task.h"
#include "system/texturebank.h"

namespace {

constexpr MonsModel GIANT_MODEL = {MONS_MESH_BANK, 0, GIANT_SKIN_BANK};
constexpr int32_t GIANT_HP = 50;
constexpr float AREA_SIZE = 32;
constexpr uint32_t AREA_KINDS = HITKIND_HARD | HITKIND_HEAVY;
constexpr int32_t WALL_SIZE = 31;
constexpr float CREATE_TILT = -0.4f;
// Attack kinds that only clink on it.
constexpr uint32_t CLINKING_KINDS = HITKIND_FIRE | HITKIND_EXPLOSION | HITKIND_ARROW | HITKIND_BOOMERANG;
constexpr uint32_t HURT_COLOUR = 0x80FFFFFF;
constexpr uint32_t DEAD_COLOUR = 0x80FF0000;

constexpr int32_t TURN_END = 60;
constexpr float TURN_STEP = 0.04f;
constexpr float SLOW_ANIMATION = 0.02f;
constexpr float FAST_ANIMATION = 0.04f;
constexpr int32_t STEP_PERIOD = 20;  // a heavy step, with its quake
constexpr int32_t WALK_END = 300;
constexpr int32_t WALK_QUAKE = 5;
constexpr float WALK_STEER = 0.02f;
constexpr float WALK_SPEED = 1.4f;
constexpr int32_t KNOCK_END = 10;
constexpr float KNOCK_PUSH = 0.2f;
constexpr int32_t RAGE_END = 90;
constexpr int32_t RAGE_QUAKE = 10;
constexpr float RAGE_TURN = 0.05f;
constexpr int32_t CHASE_END = 450;
constexpr int32_t ROCK_PERIOD = 150;
constexpr float CHASE_STEER = 0.03f;
constexpr float CHASE_SPEED = 1.6f;
constexpr float CHASE_WALL_TURN = 0.08f;
constexpr uint8_t ROCK_SPREAD = 32;  // round the hero, from 16 up and left
constexpr int32_t DYING_END = 300;
constexpr float TOPPLE = 1.5707964f;  // a quarter turn over the dying
constexpr float PULSE_PERIOD = 30;
constexpr uint32_t PULSE_BASE = 0x80000000;
constexpr int32_t EXPLOSION_PERIOD = 8;
constexpr uint8_t EXPLOSION_SPREAD = 48;  // the square up and left of the centre

CDragon* Record(TCB* pTcb)
{
	return MonsBlock<CDragon>(pTcb);
}

void Tint(CDragon* p, uint32_t nColour)
{
	p->pMesh->cPrm.color = nColour;
	p->pMesh->cPrm.flags |= SPR_MODULATE;
}

// Standing at its place, turned by the heading.
void Rebuild(CDragon* p)
{
	Mat44 turn;
	PlaceMonsMesh(p->pMesh, p->fX, p->fY, 1, *MatRotateY(&turn, p->fHeading));
}

void PlaceArea(CDragon* p)
{
	p->cHitArea.x = p->fX - AREA_SIZE / 2;
	p->cHitArea.y = p->fY - AREA_SIZE / 2;
}

// The walk's phase on by s, wrapping, and the shared model posed at it.
void Animate(CDragon* p, float s)
{
	p->fPhase += s;
	if (p->fPhase < 0) p->fPhase = 1;
	if (p->fPhase > 1) p->fPhase = 0;
	PoseGiantModel(p->fPhase);
}

// Area, mesh and pose where it stands now.
void Show(CDragon* p, float fAnimation)
{
	PlaceArea(p);
	Rebuild(p);
	Animate(p, fAnimation);
}

// The heading turns by s one way while the hero lies ahead of it, the other
// way otherwise.
void Steer(CDragon* p, float s)
{
	const CVec2 target((float)gAPPWORK.PlayerX - p->fX, (float)gAPPWORK.PlayerY - p->fY);
	if (TurnSide(CVec2(std::cos(p->fHeading), -std::sin(p->fHeading)), target) < 0) p->fHeading -= s;
	else p->fHeading += s;
}

// One step along the heading; a wall puts it back, and then true.
bool MoveOrUndo(CDragon* p, float fSpeed)
{
	return MoveMonsBoxOrUndo(*p, p->fX + fSpeed * std::sin(p->fHeading), p->fY + fSpeed * std::cos(p->fHeading),
		WALL_SIZE, WALL_SIZE);
}

// Every 20th frame of the state a heavy step shakes the screen.
void Stamp(const CDragon* p, int32_t nQuake)
{
	if (!IsMonsTick(p->nCount, STEP_PERIOD)) return;
	gDSound.Play(SE_HIT);
	StartJishin(nQuake);
}

// A rock falls near the hero and leaves a rolling boulder.
void CallRock()
{
	const int32_t r1 = GetRandomN(ROCK_SPREAD);
	const int32_t r2 = GetRandomN(ROCK_SPREAD);
	CRockFall::Create((float)(gAPPWORK.PlayerX + r1 - ROCK_SPREAD / 2), (float)(gAPPWORK.PlayerY + r2 - ROCK_SPREAD / 2),
		ROCKFALL_LEAVE_ROCK);
}

// The newly set hits: fire, explosions, arrows and the boomerang clink; any
// other attack takes HP and pushes it back, or starts its dying. True when
// the step ends.
bool TestHits(TCB* pTcb, CDragon* p)
{
	const CHitArea& a = p->cHitArea;
	if (!(a.nHitNew & HitFrom(HITGROUP_ATTACK))) return false;
	if (a.nKindRecv & CLINKING_KINDS) {
		gDSound.Play(SE_CLINK);
		return false;
	}
	p->nHp = CalcMonsDamage(p->nHp, a.nKindRecv);
	if (p->nHp > 0) {
		gDSound.Play(SE_BOSS_HIT);
		Tint(p, HURT_COLOUR);
		RestartMonsState(pTcb, *p, &CDragon::KnockBack);
		return true;
	}
	CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_NEUTRAL);
	Tint(p, DEAD_COLOUR);
	gDSound.Play(SE_BOSS_HIT);
	RestartMonsState(pTcb, *p, &CDragon::Dying);
	return true;
}

// Its sprite and area let go, its label raised, its block freed and its task ended.
void End(TCB* pTcb, CDragon* p)
{
	CHitArea::Unregister(&p->cHitArea);
	ReleaseMonsMesh(p->pMesh);
	p->pMesh = nullptr;
	if (p->szLabel[0]) StartEvent(p->szLabel);
	EndMonsBlock(pTcb, nullptr, p);
}

}  // namespace

TCB* CDragon::Create(float x, float y, const char* pLabel)
{
	LoadTexture(GIANT_SKIN_BANK, GIANT_SKIN_FILE);
	PrepareGiantModel();
	TCB* pTcb = nullptr;
	CDragon* p = CreateMonsBlockTask<CDragon>(&Turn, &pTcb);
	if (!p) return nullptr;
	p->pMesh = CreateMonsMesh(GIANT_MODEL);
	if (!p->pMesh) {
		EndMonsBlock(pTcb, nullptr, p);
		return nullptr;
	}
	p->fX = x;
	p->fY = y;
	p->nHp = GIANT_HP;
	CopyMonsLabel(p->szLabel, pLabel);
	CHitArea::Init(&p->cHitArea, x - AREA_SIZE / 2, y - AREA_SIZE / 2, AREA_SIZE, AREA_SIZE, AREA_KINDS);
	CHitArea::Register(&p->cHitArea, HITGROUP_MONS);
	Mat44 tilt;
	PlaceMonsMesh(p->pMesh, x, y, 1, *MatRotateX(&tilt, CREATE_TILT));
	return pTcb;
}

void CDragon::Turn(TCB* pTcb)
{
	CDragon* p = Record(pTcb);
	if (TestHits(pTcb, p)) return;
	if (++p->nCount > TURN_END) {
		RestartMonsState(pTcb, *p, &Walk);
		return;
	}
	p->fHeading += TURN_STEP;
	Rebuild(p);
	Animate(p, SLOW_ANIMATION);
}

void CDragon::Walk(TCB* pTcb)
{
	CDragon* p = Record(pTcb);
	if (TestHits(pTcb, p)) return;
	if (++p->nCount > WALK_END) {
		RestartMonsState(pTcb, *p, &Turn);
		return;
	}
	Stamp(p, WALK_QUAKE);
	Steer(p, WALK_STEER);
	if (MoveOrUndo(p, WALK_SPEED)) {
		RestartMonsState(pTcb, *p, &Turn);
		return;
	}
	Show(p, SLOW_ANIMATION);
}

void CDragon::KnockBack(TCB* pTcb)
{
	CDragon* p = Record(pTcb);
	if (++p->nCount > KNOCK_END) {
		p->pMesh->cPrm.flags &= ~SPR_MODULATE;
		RestartMonsState(pTcb, *p, &Rage);
		return;
	}
	MoveMonsBoxOrUndo(*p, p->fX + KNOCK_PUSH * p->cHitArea.nPushX, p->fY + KNOCK_PUSH * p->cHitArea.nPushY, WALL_SIZE,
		WALL_SIZE);
	PlaceArea(p);
	Rebuild(p);
}

void CDragon::Rage(TCB* pTcb)
{
	CDragon* p = Record(pTcb);
	if (++p->nCount > RAGE_END) {
		RestartMonsState(pTcb, *p, &Chase);
		return;
	}
	Stamp(p, RAGE_QUAKE);
	if (p->nCount == RAGE_END) CallRock();
	if (IsMonsBoxBlocked(p->fX, p->fY, WALL_SIZE, WALL_SIZE)) return;
	p->fHeading += RAGE_TURN;
	Show(p, FAST_ANIMATION);
}

void CDragon::Chase(TCB* pTcb)
{
	CDragon* p = Record(pTcb);
	if (TestHits(pTcb, p)) return;
	if (++p->nCount > CHASE_END) {
		RestartMonsState(pTcb, *p, &Turn);
		return;
	}
	Stamp(p, RAGE_QUAKE);
	if (IsMonsTick(p->nCount, ROCK_PERIOD)) CallRock();
	Steer(p, CHASE_STEER);
	if (MoveOrUndo(p, CHASE_SPEED)) p->fHeading += CHASE_WALL_TURN;
	Show(p, FAST_ANIMATION);
}

void CDragon::Dying(TCB* pTcb)
{
	CDragon* p = Record(pTcb);
	if (++p->nCount > DYING_END) {
		End(pTcb, p);
		return;
	}
	Mat44 turn, topple;
	MatRotateY(&turn, p->fHeading);
	MatRotateX(&topple, (float)p->nCount / DYING_END * TOPPLE);
	PlaceMonsMesh(p->pMesh, p->fX, p->fY, 1, MatProduct(turn, topple));
	const uint32_t nRed = (uint32_t)(int32_t)(255 * std::sin((float)p->nCount / PULSE_PERIOD)) & 0xFF;
	p->pMesh->cPrm.color = PULSE_BASE + nRed * 0x10000;
	BlastMonsAtRandom((int16_t)p->nCount, EXPLOSION_PERIOD, p->fX - EXPLOSION_SPREAD, p->fY - EXPLOSION_SPREAD,
		EXPLOSION_SPREAD, EXPLOSION_SPREAD);
}
