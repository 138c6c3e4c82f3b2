/*
 * Moves a tentacle of jointed links whose tip carries the hit area. Track sways the joints and
 * reaches for the hero, then picks Sweep or Stretch at random; both run through Bend, which
 * changes one value of each link past the first and returns to Track when its time is up. After
 * the chain has moved, Place turns the links' matrices into sprite positions. The record's nCount
 * times each step and is reset at a change; bGrow is shared by all tentacles.
 */
#include "scene/game/objects/hazards/invkine.h"

#include <cmath>

#include "scene/framecell.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/objects/hazards/chainlink.h"
#include "scene/game/objects/hazards/hazard.h"
#include "system/gamedata/appwork.h"
#include "system/processsize.h"
#include "system/random.h"
#include "system/sprite/sprite.h"

namespace {

static_assert(PoolBlockBytes(sizeof(CInvKine)) <= P_MONS_SIZE.nRoomBytes, "a tentacle fits P_MONS's room");

constexpr int TIP = CInvKine::LINK_NUM - 1;
constexpr float BODY_D = 4;  // the body's corner from the tip sprite's
constexpr int16_t TRACK_FRAMES = 300, BEND_FRAMES = 180;  // a sweep's or a stretch's
constexpr float SWAY_STEP = 0.025f, SWAY_TURN = 0.05f;
constexpr float SWEEP_STEP = 0.01f;
constexpr float STRETCH_STEP = 0.1f, LENGTH_MAX = 16;
constexpr int16_t SHOT_EVERY = 8;
constexpr float SHOT_D = 4;  // the beam's start from the body's corner
constexpr float SHOT_SPEED = 1.5f;

CInvKine* Record(TCB* pTcb)
{
	return static_cast<CInvKine*>(pTcb->pUser);
}

// The value one step toward its bound in the shared direction; at a bound it
// stops there and turns the direction for every tentacle.
float StepToBound(float fValue, float fStep, float fMin, float fMax)
{
	fValue += CInvKine::bGrow ? fStep : -fStep;
	if (fValue > fMax) {
		CInvKine::bGrow = false;
		return fMax;
	}
	if (fValue < fMin) {
		CInvKine::bGrow = true;
		return fMin;
	}
	return fValue;
}

}  // namespace

// Outlives any one tentacle: a new one carries on in the direction the last bound left.
bool CInvKine::bGrow = false;

CInvKine* CInvKine::Create(float x, float y)
{
	TCB* pTcb = CreateRecordTask<CInvKine>(&Track, SOLIDOBJ_TASK_LEVEL);
	if (!pTcb) return nullptr;
	CInvKine* p = Record(pTcb);
	for (CMapSprite*& pSprite : p->pSprite) {
		pSprite = CreateChainLinkSprite(x, y);
		if (pSprite) continue;
		for (CMapSprite* pMade : p->pSprite) ReleaseMapSprite(pMade);  // those not made are null
		delete p;
		pTcb->pPool->KillTask(pTcb);
		return nullptr;
	}
	for (int i = 0; i < LINK_NUM; ++i) p->cChain.AddLink();
	// The first link holds the base's place on the map; the matrices of the others build on it in
	// Place.
	p->cChain.cLinks[0].cLocal = MakeTranslate33(x, y);
	RegisterChainBody(&p->cHitArea, x + BODY_D, y + BODY_D);
	return p;
}

void CInvKine::Track(TCB* pTcb)
{
	CInvKine* p = Record(pTcb);
	RingWhenStruck(p->cHitArea);
	// Steps 1 to 300 track; the 301st changes the step and leaves the chain as it is for that
	// frame.
	if (++p->nCount > TRACK_FRAMES) {
		p->nCount = 0;
		pTcb->pPool->ChangeTask(pTcb, (GetRandom() & 1) ? &Sweep : &Stretch);
		return;
	}
	p->fSway += SWAY_STEP;
	// sin times cos is half the sine of the doubled angle, so a joint turns by at most 0.025 a
	// frame, and the sway repeats after about 126 frames.
	const float fTurn = std::sin(p->fSway) * std::cos(p->fSway) * SWAY_TURN;
	for (int i = 0; i < LINK_NUM; ++i) p->cChain.cLinks[i].fAngle += fTurn;
	p->cChain.Reach((float)gAPPWORK.PlayerX, (float)gAPPWORK.PlayerY);
	p->Place();
}

void CInvKine::Sweep(TCB* pTcb)
{
	const float fMax = Record(pTcb)->cChain.fMaxAngle;
	// Bend returns null on the frame it goes back to Track, so that frame fires nothing. The angle
	// limits are the chain's own, taken on both sides of zero.
	CInvKine* p = Bend(pTcb, &CChainLink::fAngle, SWEEP_STEP, -fMax, fMax);
	// Within 180 counts this comes true at 8, 16 and on to 176, so a sweep fires at most 22 beams,
	// and none while the tip is out of view.
	if (p && p->nCount % SHOT_EVERY == 0 && !(p->cHitArea.nHit & HIT_OFFSCREEN))
		ShootAtHero<monsbeam::CBeam>(p->cHitArea.x + SHOT_D, p->cHitArea.y + SHOT_D, SHOT_SPEED);
}

void CInvKine::Stretch(TCB* pTcb)
{
	Bend(pTcb, &CChainLink::fLength, STRETCH_STEP, 0, LENGTH_MAX);
}

// The member pointer picks what is bent, the angle or the length, so both steps share the timing,
// the sound and the placing.
CInvKine* CInvKine::Bend(TCB* pTcb, float CChainLink::*pValue, float fStep, float fMin, float fMax)
{
	CInvKine* p = Record(pTcb);
	RingWhenStruck(p->cHitArea);
	if (++p->nCount > BEND_FRAMES) {
		p->nCount = 0;
		pTcb->pPool->ChangeTask(pTcb, &Track);
		return nullptr;
	}
	// Starts at 1, which leaves the base link's angle and length alone.
	for (int i = 1; i < LINK_NUM; ++i) {
		float& fValue = p->cChain.cLinks[i].*pValue;
		// The direction can turn in the middle of this loop: when link 3 passes its maximum, link
		// 4 already steps down in the same frame.
		fValue = StepToBound(fValue, fStep, fMin, fMax);
	}
	p->cChain.Update();
	p->Place();
	return p;
}

void CInvKine::Place()
{
	CMat33 m = MAT33_IDENTITY;
	for (int i = 0; i < LINK_NUM; ++i) {
		// Each link's matrix is applied before those of the links nearer the base, so m holds its
		// place on the map, with the position in row 2.
		m = Mul33(cChain.cLinks[i].cLocal, m);
		pSprite[i]->cPrm.x = (int16_t)m.m[2][0];
		pSprite[i]->cPrm.y = (int16_t)m.m[2][1];
	}
	// Taken from the sprite's whole-pixel position, so the body stays exactly on the drawn tip.
	cHitArea.x = pSprite[TIP]->cPrm.x + BODY_D;
	cHitArea.y = pSprite[TIP]->cPrm.y + BODY_D;
}
