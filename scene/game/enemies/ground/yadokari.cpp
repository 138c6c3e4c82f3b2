#include "scene/game/enemies/ground/yadokari.h"

#include <cmath>

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/ground/shelled.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/soundslot.h"
#include "system/random.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"

namespace {

constexpr FrameCell HERMIT_CELLS[] = {
	{2, 128, 176, 32, 32},
	{2, 160, 176, 32, 32},
};
constexpr FrameCell HERMIT_SHELL_CELL = {2, 96, 176, 32, 32};

void HideHermit(CMons& m, bool bIn);

constexpr ShelledKind HERMIT = {
	.cMons = {
		.nHp = 3,
		.fAreaW = 32,
		.fAreaH = 32,
		.nKnockEnd = 10,
		.nKnockPace = 1,
		.nWallW = 23,  // the walls stop the top-left of its body only
		.nWallH = 15,
		.pCells = HERMIT_CELLS,
		.nFrames = 2,
		.pFragment = &CMeatHahen::Create,
		.pWander = &CYadokari::Walk,
		.pKnockBack = &CYadokari::KnockBack,
		.pDie = &CYadokari::Die,
		.bResumeAfresh = true,
	},
	.pWithdraw = &CYadokari::Withdraw,
	.nShellFrames = 120,
	.pShowShell = &HideHermit,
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
constexpr MonsTurn BARE_TURNS[MONS_TURNS] = {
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

void HideHermit(CMons& m, bool bIn)
{
	SetSpriteHidden(m.pBody, bIn);
}

void ShowNextFrame(CYadokari* p)
{
	p->nFrame ^= 1;
	ShowMonsFrame(*p, HERMIT.cMons);
}

// A slow beam from the corner toward a random point near the body's middle.
void Spray(const CYadokari* p)
{
	const int32_t r1 = GetRandom() % SPRAY_SPREAD;
	const int32_t r2 = GetRandom() % SPRAY_SPREAD;
	monsbeam::CBeam::Create(p->fX + SPRAY_AIM - (float)r1, p->fY + SPRAY_AIM - (float)r2, p->fX, p->fY, SPRAY_SPEED);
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
	CYadokari* p = CreateMons<CYadokari>(&Walk, HERMIT.cMons, x, y, pLabel, &pTcb);
	if (!p) return;
	p->nStepY = 0;  // along its row
	if (CShell::Create(p)) return;
	AbandonMons(pTcb, *p);  // no shell to carry: the crab goes too
}

// In the shell: an explosion takes a point, its last dazes the crab; any
// other blow makes it hide.
void CYadokari::Walk(TCB* pTcb)
{
	CYadokari* p = Record(pTcb);
	if (p->cHitArea.nHit & HitFrom(HITGROUP_ATTACK)) {
		if (!IsExplosionHit(*p, p->cHitArea.nHit)) return WithdrawIntoShell(pTcb, *p, HERMIT);
		p->nHp = HERMIT.cMons.pDamage(p->nHp, p->cHitArea.nKindRecv);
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
	if (IsMonsTick(p->nCount, WALK_PERIOD) && MoveMonsStepOrUndo(*p, HERMIT.cMons, 1)) p->nStepX = -p->nStepX;
	PlaceMonsAtPoint(*p, HERMIT.cMons);
}

// Hidden under the shell, which stays still; nothing touches it. It walks
// out counting from 0.
void CYadokari::Withdraw(TCB* pTcb)
{
	CountInShell(pTcb, *Record(pTcb), HERMIT);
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
		FollowMonsHit(pTcb, HERMIT.cMons, HurtMons(*p, HERMIT.cMons));
		return;
	}
	++p->nCount;
	ShowNextFrame(p);
	if (IsMonsTick(p->nCount, SPRAY_PERIOD) && IsMonsNearScreen(*p)) Spray(p);
	if (IsMonsTick(p->nCount, BARE_PERIOD) && MoveMonsStepOrUndo(*p, HERMIT.cMons, BARE_PACE))
		TurnMonsStep(*p, BARE_TURNS);
	PlaceMonsAtPoint(*p, HERMIT.cMons);
}

// Thrown by the whole push-back for 10 frames, flashing.
void CYadokari::KnockBack(TCB* pTcb)
{
	CYadokari* p = Record(pTcb);
	if (IsMonsKnockBackOver(pTcb, *p, HERMIT.cMons, &WalkBare)) return;
	PushMonsBack(*p, HERMIT.cMons);
	PlaceMonsAtPoint(*p, HERMIT.cMons);
}

void CYadokari::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), HERMIT.cMons);
}

bool CShell::Create(const CYadokari* pOwner)
{
	TCB* pTcb = nullptr;
	CShell* p = CreateMonsTask<CShell>(&Ride, &pTcb);
	if (!p) return false;
	p->nBaseX = pOwner->pBody->cPrm.x;
	p->nBaseY = pOwner->pBody->cPrm.y;
	p->pSprite = CreateFrameSprite<CMapSprite>(HERMIT_SHELL_CELL, (int16_t)p->nBaseX, (int16_t)p->nBaseY, 0,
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
		p->pOwner = nullptr;  // not read again
		RestartMonsState(pTcb, *p, &JumpOff);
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
