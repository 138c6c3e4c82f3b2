#include "scene/game/enemies/bosses/snakeeye.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/bosses/chain.h"
#include "scene/game/enemies/damage.h"
#include "scene/game/enemies/monsblock.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/items/drop.h"

namespace {

// The area on the 8 x 8 frame; walls stop the head's 7 x 7 box.
constexpr MonsKind EYE = {
	.nHp = 1,
	.fAreaW = 8,
	.fAreaH = 8,
	.nWallW = 7,
	.nWallH = 7,
	.pCells = MONS_EYE_CELLS,
	.nFrames = MONS_EYE_FRAMES,
	.pDrop = &DropItem,
	.pFragment = &CMeatHahen::Create,
	.pWander = &CSnakeEye::Wander,
	.pDie = &CSnakeEye::Die,
};

constexpr int16_t ANIM_PERIOD = 8;
constexpr int16_t TURN_PERIOD = 64;
// A follower reads its leader's history this many slots ahead of its write index: 8 records late.
constexpr int32_t FOLLOW_SLOTS = 52;

CSnakeEye* Eye(TCB* pTcb)
{
	return MonsBlock<CSnakeEye>(pTcb);
}

// Sprite and area on the whole-pixel position, which is recorded for the eye behind.
void PlaceAndRecord(CSnakeEye& m)
{
	const int32_t x = (int32_t)m.fX, y = (int32_t)m.fY;
	PlaceMonsBody(m, EYE, (int16_t)x, (int16_t)y);
	m.cHistory.Push({x, y});
}

}  // namespace

CSnakeEye* CSnakeEye::Create(float x, float y, const char* pLabel)
{
	TCB* aTcbs[SNAKEEYE_LINKS] = {};
	CSnakeEye* apEyes[SNAKEEYE_LINKS] = {};
	for (int i = 0; i < SNAKEEYE_LINKS; ++i) {
		CSnakeEye* pLeader = i > 0 ? apEyes[i - 1] : nullptr;
		apEyes[i] = CreateLink(pLeader, x, y, i + 1 == SNAKEEYE_LINKS ? pLabel : nullptr, &aTcbs[i]);
		if (apEyes[i]) continue;
		for (int j = 0; j < i; ++j) AbandonMonsBlock(aTcbs[j], apEyes[j]);
		return nullptr;
	}
	return apEyes[0];
}

CSnakeEye* CSnakeEye::CreateLink(CSnakeEye* pLeader, float x, float y, const char* pLabel, TCB** ppTcb)
{
	CSnakeEye* p = CreateMonsBlock<CSnakeEye>(pLeader ? &Follow : &Wander, EYE, x, y, pLabel, ppTcb);
	if (!p) return nullptr;
	p->cHistory.Fill({(int32_t)x, (int32_t)y});
	p->pLeader = pLeader;
	p->pFollower = nullptr;
	p->bLeaderDead = false;
	if (pLeader) pLeader->pFollower = p;
	return p;
}

void CSnakeEye::Wander(TCB* pTcb)
{
	CSnakeEye* p = Eye(pTcb);
	const int16_t nBefore = p->nCount++;
	if (IsChainHeadStruck(p->cHitArea)) {
		p->nHp = CalcMonsDamage(p->nHp, p->cHitArea.nKindRecv);
		if (p->nHp <= 0) {
			KillMons(pTcb, EYE);
			return;
		}
	}
	// Read unsigned, so that the period holds where the counter wraps negative.
	if ((uint16_t)nBefore % ANIM_PERIOD == ANIM_PERIOD - 1) AdvanceMonsFrame(*p, EYE);
	if (IsMonsTick(p->nCount, TURN_PERIOD)) p->nDir = RandomMonsDir();
	if (MoveMonsOrUndo(*p, EYE, 1)) p->nDir = RandomMonsDir();
	PlaceAndRecord(*p);
}

void CSnakeEye::Follow(TCB* pTcb)
{
	CSnakeEye* p = Eye(pTcb);
	if (p->bLeaderDead) {
		p->pLeader = nullptr;
		ChangeMonsState(pTcb, &Wander);
		return;
	}
	ClinkIfStruck(p->cHitArea);
	++p->nCount;
	const SnakeEyePose& cPose = p->pLeader->cHistory.Ahead(FOLLOW_SLOTS);
	p->fX = (float)cPose.x;
	p->fY = (float)cPose.y;
	PlaceAndRecord(*p);
}

// The eye behind learns of the death from its own mark before the block goes.
void CSnakeEye::Die(TCB* pTcb)
{
	CSnakeEye* p = Eye(pTcb);
	DieMons(*p, EYE);
	if (p->pFollower) p->pFollower->bLeaderDead = true;
	delete p;
}
