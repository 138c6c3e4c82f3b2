#include "scene/game/enemies/ground/yadokari.h"

#include <cmath>

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/damage.h"
#include "scene/game/enemies/ground/shelled.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/objects/solidobject.h"
#include "scene/soundslot.h"
#include "system/random.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"

namespace {

constexpr FrameCell CRAB_CELLS[] = {
	{2, 128, 176, 32, 32},
	{2, 160, 176, 32, 32},
};
constexpr FrameCell CRAB_SHELL_CELL = {2, 96, 176, 32, 32};

void HideCrab(CMons& m, bool bIn);

constexpr ShelledKind CRAB = {
	.cMons = {
		.nHp = 3,
		.fAreaDx = 0,
		.fAreaDy = 0,
		.fAreaW = 32,
		.fAreaH = 32,
		.nAreaKinds = 0,
		.nAreaGroup = HITGROUP_MONS,
		.nHitRules = 0,
		.nStunFrames = 0,
		.nKnockEnd = 10,
		.nKnockPace = 1,
		.nKnockShift = 0,
		.nWallW = 23,  // the walls stop the top-left of its body only
		.nWallH = 15,
		.pCells = CRAB_CELLS,
		.nFrames = 2,
		.pShadowCell = nullptr,
		.pDamage = &CalcMonsDamage,
		.pDrop = nullptr,
		.pFragment = &CMeatHahen::Create,
		.pWander = &CYadokari::Walk,
		.pStun = nullptr,
		.pKnockBack = &CYadokari::KnockBack,
		.pDie = &CYadokari::Die,
	},
	.pWithdraw = &CYadokari::Withdraw,
	.nShellFrames = 120,
	.pShowShell = &HideCrab,
};

constexpr int16_t WALK_FRAME_END = 40;  // past it the counter starts again and the frame turns
constexpr int16_t SPRAY_PERIOD = 16;
constexpr int16_t WALK_PERIOD = 4;
constexpr int16_t BARE_PERIOD = 2;
constexpr int32_t BARE_PACE = 2;   // pixels of a step per move when bare
constexpr int16_t DAZE_END = 61;
constexpr int32_t BARE_HP = 3;
constexpr int32_t SPRAY_SPREAD = 32;
constexpr float SPRAY_AIM = 16;    // toward the middle of the body, give or take 16
constexpr float SPRAY_SPEED = 0.5f;

constexpr int32_t SHELL_RIDE_HP = 2;  // it leaves the crab at this or less
constexpr float SHELL_LAUNCH = 3.0f;
constexpr float SHELL_BOB = 4;
constexpr float SHELL_BOB_PERIOD = 8;
constexpr int32_t SHELL_BLINK_FROM = 60;
constexpr int32_t SHELL_END = 121;

// The bare crab's turn at a wall: the step before and after.
constexpr struct {
	int32_t nFromX, nFromY, nToX, nToY;
} BARE_TURNS[] = {
	{-1, -1, -1, 1},
	{-1, 0, -1, 1},
	{-1, 1, 1, 0},
	{1, 0, 1, 1},
	{1, 1, 0, 1},
	{0, 1, 1, -1},
	{1, -1, 0, -1},
	{0, -1, -1, -1},
};

CYadokari* Record(TCB* pTcb)
{
	return MonsRecord<CYadokari>(pTcb);
}

CShell* ShellRecord(TCB* pTcb)
{
	return MonsRecord<CShell>(pTcb);
}

void HideCrab(CMons& m, bool bIn)
{
	SetSpriteHidden(m.pBody, bIn);
}

void Place(CYadokari* p)
{
	PlaceMonsBody(*p, CRAB.cMons, (int16_t)p->fX, (int16_t)p->fY);
}

void ShowNextFrame(CYadokari* p)
{
	p->nFrame ^= 1;
	ShowMonsFrame(*p, CRAB.cMons);
}

// A slow beam from the corner toward a random point near the body's middle.
void Spray(const CYadokari* p)
{
	const int32_t r1 = GetRandom() % SPRAY_SPREAD;
	const int32_t r2 = GetRandom() % SPRAY_SPREAD;
	monsbeam::CBeam::Create(p->fX + SPRAY_AIM - (float)r1, p->fY + SPRAY_AIM - (float)r2, p->fX, p->fY, SPRAY_SPEED);
}

// The step's pixels times the pace; false, back where it was, at a wall.
bool Move(CYadokari* p, int32_t nPace)
{
	const float x = p->fX, y = p->fY;
	p->fX += (float)(p->nStepX * nPace);
	p->fY += (float)(p->nStepY * nPace);
	if (!IsMonsWallAt(CRAB.cMons, p->fX, p->fY)) return true;
	p->fX = x;
	p->fY = y;
	return false;
}

void TurnBare(CYadokari* p)
{
	for (const auto& t : BARE_TURNS) {
		if (t.nFromX != p->nStepX || t.nFromY != p->nStepY) continue;
		p->nStepX = t.nToX;
		p->nStepY = t.nToY;
		return;
	}
}

void PlaceShell(CShell* p, float fDy)
{
	p->pSprite->cPrm.x = (int16_t)p->nBaseX;
	p->pSprite->cPrm.y = (int16_t)(p->nBaseY + (int32_t)fDy);
}

}  // namespace

void CYadokari::Create(float x, float y, const char* pLabel)
{
	TCB* pTcb = nullptr;
	CYadokari* p = CreateMonsTask<CYadokari>(&Walk, &pTcb);
	if (!p || !CreateMonsParts(pTcb, *p, CRAB.cMons, x, y, pLabel) || CShell::Create(p)) return;
	// No shell to carry: the crab goes too.
	CHitArea::Unregister(&p->cHitArea);
	ReleaseMonsSprites(*p);
	pTcb->pPool->KillTask(pTcb);
}

// In the shell: an explosion takes a point, its last dazes the crab; any
// other blow makes it hide.
void CYadokari::Walk(TCB* pTcb)
{
	CYadokari* p = Record(pTcb);
	if (p->cHitArea.nHit & HitFrom(HITGROUP_ATTACK)) {
		if (!IsExplosionHit(*p, p->cHitArea.nHit)) return WithdrawIntoShell(pTcb, *p, CRAB);
		p->nHp = CRAB.cMons.pDamage(p->nHp, p->cHitArea.nKindRecv);
		if (p->nHp <= 0) {
			gDSound.Play(SE_KILL);
			RestartMonsState(pTcb, *p, &Daze);
			return;
		}
		gDSound.Play(SE_HIT);
	}
	if (++p->nCount > WALK_FRAME_END) {
		p->nCount = 0;
		ShowNextFrame(p);
	}
	if (IsMonsTick(p->nCount, SPRAY_PERIOD) && IsMonsNearScreen(*p)) Spray(p);
	if (IsMonsTick(p->nCount, WALK_PERIOD) && !Move(p, 1)) p->nStepX = -p->nStepX;
	Place(p);
}

// Hidden under the shell, which stays still; nothing touches it. It walks
// out counting from 0.
void CYadokari::Withdraw(TCB* pTcb)
{
	CYadokari* p = Record(pTcb);
	if (CountInShell(pTcb, *p, CRAB)) p->nCount = 0;
}

void CYadokari::Daze(TCB* pTcb)
{
	CYadokari* p = Record(pTcb);
	if (++p->nCount >= DAZE_END) {
		p->nStepY = 1;
		p->nHp = BARE_HP;
		RestartMonsState(pTcb, *p, &WalkBare);
		return;
	}
	ShowNextFrame(p);
}

void CYadokari::WalkBare(TCB* pTcb)
{
	CYadokari* p = Record(pTcb);
	if (p->cHitArea.nHit & HitFrom(HITGROUP_ATTACK)) {
		FollowMonsHit(pTcb, CRAB.cMons, HurtMons(*p, CRAB.cMons));
		return;
	}
	++p->nCount;
	ShowNextFrame(p);
	if (IsMonsTick(p->nCount, SPRAY_PERIOD) && IsMonsNearScreen(*p)) Spray(p);
	if (IsMonsTick(p->nCount, BARE_PERIOD) && !Move(p, BARE_PACE)) TurnBare(p);
	Place(p);
}

// Thrown by the whole push-back for 10 frames, flashing.
void CYadokari::KnockBack(TCB* pTcb)
{
	CYadokari* p = Record(pTcb);
	if (++p->nCount > CRAB.cMons.nKnockEnd) {
		p->nCount = 0;
		SetMonsTint(*p, false);
		ChangeMonsState(pTcb, &WalkBare);
		return;
	}
	const float x = p->fX, y = p->fY;
	p->fX += (float)p->cHitArea.nPushX;
	p->fY += (float)p->cHitArea.nPushY;
	if (IsMonsWallAt(CRAB.cMons, p->fX, p->fY)) {
		p->fX = x;
		p->fY = y;
	}
	Place(p);
}

void CYadokari::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), CRAB.cMons);
}

bool CShell::Create(const CYadokari* pOwner)
{
	TCB* pTcb = nullptr;
	CShell* p = CreateMonsTask<CShell>(&Ride, &pTcb);
	if (!p) return false;
	p->nBaseX = pOwner->pBody->cPrm.x;
	p->nBaseY = pOwner->pBody->cPrm.y;
	p->pSprite = CreateFrameSprite<CMapSprite>(CRAB_SHELL_CELL, (int16_t)p->nBaseX, (int16_t)p->nBaseY, 0,
		MONS_BODY_LAYER);
	if (!p->pSprite) {
		pTcb->pPool->KillTask(pTcb);
		return false;
	}
	p->cJump.Reset();
	p->cJump.Start(SHELL_LAUNCH);
	p->pOwner = pOwner;
	return true;
}

void CShell::Ride(TCB* pTcb)
{
	CShell* p = ShellRecord(pTcb);
	if (p->pOwner->nHp <= SHELL_RIDE_HP) {
		p->nCount = 0;
		p->pOwner = nullptr;  // not read again
		ChangeMonsState(pTcb, &JumpOff);
		return;
	}
	const CMapSpritePrm& cOwner = p->pOwner->pBody->cPrm;
	if (cOwner.flags & SPR_HIDE) return;
	++p->nCount;
	p->nBaseX = cOwner.x;
	p->nBaseY = cOwner.y;
	PlaceShell(p, SHELL_BOB * std::sin((float)p->nCount / SHELL_BOB_PERIOD));
}

// It bounces where it left the crab until its last landing.
void CShell::JumpOff(TCB* pTcb)
{
	CShell* p = ShellRecord(pTcb);
	if (!p->cJump.Move() && !p->cJump.Bound()) {
		RestartMonsState(pTcb, *p, &Fall);
		return;
	}
	PlaceShell(p, -p->cJump.GetHeight());
}

// On the ground: blinking from its 60th frame, gone in its 121st.
void CShell::Fall(TCB* pTcb)
{
	CShell* p = ShellRecord(pTcb);
	if (++p->nCount >= SHELL_END) {
		p->Release();
		pTcb->pPool->KillTask(pTcb);
		return;
	}
	if (p->nCount >= SHELL_BLINK_FROM) ToggleSpriteHidden(p->pSprite);
}

void CShell::Release()
{
	ReleaseMapSprite(pSprite);
	pSprite = nullptr;
}
