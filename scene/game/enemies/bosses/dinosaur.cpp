#include "scene/game/enemies/bosses/dinosaur.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/bosses/chain.h"
#include "scene/game/enemies/damage.h"
#include "scene/game/enemies/monsblock.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/items/drop.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"

namespace {

// Frames of 16 x 16 in bank 1 by [direction][frame]: down, up, left, right.
constexpr FrameCell HEAD_CELLS[] = {
	{1, 96, 80, 16, 16}, {1, 112, 80, 16, 16},
	{1, 96, 96, 16, 16}, {1, 112, 96, 16, 16},
	{1, 128, 80, 16, 16}, {1, 144, 80, 16, 16},
	{1, 128, 96, 16, 16}, {1, 144, 96, 16, 16},
};
constexpr FrameCell BODY_CELLS[] = {
	{1, 160, 80, 16, 16}, {1, 176, 80, 16, 16},
	{1, 160, 96, 16, 16}, {1, 176, 96, 16, 16},
	{1, 192, 80, 16, 16}, {1, 208, 80, 16, 16},
	{1, 192, 96, 16, 16}, {1, 208, 96, 16, 16},
};
// The tail shows the body's frames facing down and up.
constexpr FrameCell TAIL_CELLS[] = {
	{1, 160, 80, 16, 16}, {1, 176, 80, 16, 16},
	{1, 160, 96, 16, 16}, {1, 176, 96, 16, 16},
	{1, 224, 80, 16, 16}, {1, 240, 80, 16, 16},
	{1, 224, 96, 16, 16}, {1, 240, 96, 16, 16},
};
constexpr int32_t FRAMES_PER_DIR = 2;

// The head: an 8 x 8 area in the middle of its 16 x 16 frame; walls stop its 15 x 15 box.
constexpr MonsKind HEAD = {
	.nHp = 30,
	.fAreaDx = 4,
	.fAreaDy = 4,
	.fAreaW = 8,
	.fAreaH = 8,
	.nKnockShift = 1,
	.nWallW = 15,
	.nWallH = 15,
	.pCells = HEAD_CELLS,
	.nFrames = FRAMES_PER_DIR,
	.pDrop = &DropItem,
	.pFragment = &CMeatHahen::Create,
	.pWander = &CDinosaur::Wander,
	.pKnockBack = &CDinosaur::KnockBack,
	.pDie = &CDinosaur::Die,
};
// The pieces: hard bodies of the same size.
constexpr MonsKind PieceRow(const FrameCell* pCells)
{
	MonsKind k = HEAD;
	k.nAreaKinds = HITKIND_HARD;
	k.pCells = pCells;
	k.pWander = &CBody::Follow;
	k.pKnockBack = nullptr;
	k.pDie = &CBody::Die;
	return k;
}
constexpr MonsKind BODY = PieceRow(BODY_CELLS);
constexpr MonsKind TAIL = PieceRow(TAIL_CELLS);

// The pieces' delays, head to tail: 12, 24, 36, 48 and 60 records behind it.
constexpr int32_t PIECE_DELAYS[DINOSAUR_PIECES] = {108, 96, 84, 72, 60};

constexpr int16_t WANDER_FRAMES = 180;
constexpr int16_t SHOOT_FRAMES = 60;
constexpr int16_t KNOCK_END = 6;      // the counter, stepping by two, ends the push-back here
constexpr int16_t KNOCK_FLIP_AT = 6;  // the frame flips when the counter stood at 6 mod 8
constexpr int16_t ANIM_PERIOD = 8;
constexpr int16_t STEP_PERIOD = 4;
constexpr int16_t TURN_PERIOD = 64;
constexpr int16_t SHOT_PERIOD = 16;
constexpr float SHOT_AIM = 10;  // the fireball's target this far ahead of its start
// Facing the hero: beside the body when farther than this left of or right of its corner.
constexpr int32_t FACE_LEFT = 8, FACE_RIGHT = 24;

CDinosaur* Head(TCB* pTcb)
{
	return MonsBlock<CDinosaur>(pTcb);
}

CBody* Piece(TCB* pTcb)
{
	return MonsRecord<CBody>(pTcb);
}

const MonsKind& RowOf(const CBody& b)
{
	return b.bBody ? BODY : TAIL;
}

void ShowFacing(CMons& m, const MonsKind& k)
{
	ShowFrame(&m.pBody->cPrm, k.pCells[m.nDir * FRAMES_PER_DIR + m.nFrame]);
}

// The head's parts on its whole-pixel position, and the pose recorded.
void PlaceAndRecord(CDinosaur& m)
{
	const int32_t x = (int32_t)m.fX, y = (int32_t)m.fY;
	PlaceMonsBody(m, HEAD, (int16_t)x, (int16_t)y);
	m.cHistory.Push({m.nDir, x, y});
}

// The flip every 8th frame and the frame of the facing.
void Animate(CDinosaur& m)
{
	if (IsMonsTick(m.nCount, ANIM_PERIOD)) m.nFrame ^= 1;
	ShowFacing(m, HEAD);
}

// Beside the hero: toward its side; else up or down toward it.
void FaceHero(CDinosaur& m)
{
	const int32_t hx = m.pBody->cPrm.x, hy = m.pBody->cPrm.y;
	const int32_t px = gAPPWORK.PlayerX, py = gAPPWORK.PlayerY;
	if (px < hx - FACE_LEFT || px > hx + FACE_RIGHT)
		m.nDir = hx < px ? DIRVEC_R : DIRVEC_L;
	else
		m.nDir = hy >= py ? DIRVEC_U : DIRVEC_D;
}

// A blow that is not fire alone: a blast takes every point, another the
// common damage; the head dies or is knocked back. True when the step ends.
bool TestHit(TCB* pTcb, CDinosaur& m)
{
	if (!IsChainHeadStruck(m.cHitArea)) return false;
	const uint32_t nKinds = m.cHitArea.nKindRecv;
	m.nHp = nKinds & HITKIND_EXPLOSION ? 0 : CalcMonsDamage(m.nHp, nKinds);
	if (m.nHp <= 0) {
		KillMons(pTcb, HEAD);
		return true;
	}
	gDSound.Play(SE_HIT);
	RestartMonsState(pTcb, m, &CDinosaur::KnockBack);
	return true;
}

}  // namespace

CDinosaur* CDinosaur::Create(float x, float y, const char* pLabel)
{
	TCB* pTcb = nullptr;
	CDinosaur* p = CreateMonsBlock<CDinosaur>(&Wander, HEAD, x, y, pLabel, &pTcb);
	if (!p) return nullptr;
	p->cHistory.Fill({DIRVEC_D, (int32_t)x, (int32_t)y});
	TCB* aPieceTcbs[DINOSAUR_PIECES] = {};
	for (int i = 0; i < DINOSAUR_PIECES; ++i) {
		p->apPieces[i] = CBody::Create(p, PIECE_DELAYS[i], i + 1 < DINOSAUR_PIECES, &aPieceTcbs[i]);
		if (p->apPieces[i]) continue;
		for (int j = 0; j < i; ++j) AbandonMons(aPieceTcbs[j], *p->apPieces[j]);
		AbandonMonsBlock(pTcb, p);
		return nullptr;
	}
	return p;
}

void CDinosaur::Wander(TCB* pTcb)
{
	CDinosaur* p = Head(pTcb);
	if (++p->nCount > WANDER_FRAMES) {
		RestartMonsState(pTcb, *p, &Shoot);
		return;
	}
	if (TestHit(pTcb, *p)) return;
	Animate(*p);
	if (!IsMonsTick(p->nCount, STEP_PERIOD)) return;
	if (IsMonsTick(p->nCount, TURN_PERIOD)) p->nDir = RandomMonsDir();
	if (MoveMonsOrUndo(*p, HEAD, 1)) p->nDir = RandomMonsDir();
	PlaceAndRecord(*p);
}

void CDinosaur::Shoot(TCB* pTcb)
{
	CDinosaur* p = Head(pTcb);
	if (++p->nCount > SHOOT_FRAMES) {
		ChangeMonsState(pTcb, &Wander);
		return;
	}
	if (TestHit(pTcb, *p)) return;
	Animate(*p);
	if (!IsMonsTick(p->nCount, SHOT_PERIOD)) return;
	const float sx = p->pBody->cPrm.x, sy = p->pBody->cPrm.y;
	float tx = sx, ty = sy;
	StepInDir(&tx, &ty, p->nDir, SHOT_AIM);
	CFire::Create(tx, ty, sx, sy);
}

void CDinosaur::KnockBack(TCB* pTcb)
{
	CDinosaur* p = Head(pTcb);
	const int16_t nBefore = p->nCount;
	if (++p->nCount >= KNOCK_END) {
		FaceHero(*p);
		ChangeMonsState(pTcb, &Shoot);
		return;
	}
	++p->nCount;
	if (nBefore % ANIM_PERIOD == KNOCK_FLIP_AT) p->nFrame ^= 1;
	ShowFacing(*p, HEAD);
	const float x = p->fX, y = p->fY;
	p->fX += (float)(p->cHitArea.nPushX >> HEAD.nKnockShift);
	p->fY += (float)(p->cHitArea.nPushY >> HEAD.nKnockShift);
	if (IsMonsWallAt(HEAD, p->fX, p->fY)) {
		p->fX = x;
		p->fY = y;
	}
	PlaceAndRecord(*p);
}

// The pieces learn of the death from their own marks before the block goes.
void CDinosaur::Die(TCB* pTcb)
{
	CDinosaur* p = Head(pTcb);
	DieMons(*p, HEAD);
	for (CBody* pPiece : p->apPieces) pPiece->bHeadDead = true;
	delete p;
}

CBody* CBody::Create(const CDinosaur* pHead, int32_t nDelay, int32_t bBody, TCB** ppTcb)
{
	TCB* pTcb = nullptr;
	CBody* p = CreateMonsTask<CBody>(&Follow, &pTcb);
	if (!p) return nullptr;
	p->pHead = pHead;
	p->nDelay = nDelay;
	p->bBody = bBody;
	p->bHeadDead = false;
	if (!CreateMonsParts(pTcb, *p, RowOf(*p), pHead->pBody->cPrm.x, pHead->pBody->cPrm.y, nullptr)) return nullptr;
	*ppTcb = pTcb;
	return p;
}

void CBody::Follow(TCB* pTcb)
{
	CBody* p = Piece(pTcb);
	const MonsKind& k = RowOf(*p);
	if (p->bHeadDead) {
		KillMons(pTcb, k);
		return;
	}
	ClinkIfStruck(p->cHitArea);
	if (IsMonsTick(++p->nCount, ANIM_PERIOD)) p->nFrame ^= 1;
	const DinosaurPose& cPose = p->pHead->cHistory.Ahead(p->nDelay);
	p->nDir = cPose.nDir;
	p->fX = (float)cPose.x;
	p->fY = (float)cPose.y;
	ShowFacing(*p, k);
	PlaceMonsBody(*p, k, (int16_t)cPose.x, (int16_t)cPose.y);
}

void CBody::Die(TCB* pTcb)
{
	CBody* p = Piece(pTcb);
	DieMons(*p, RowOf(*p));
}
