/*
 * Throws a bouncing stone whose ground point and height are kept apart. cPos travels over the
 * ground, cJump holds the height, and Place joins the two for the sprite and hit area while the
 * shadow stays on the ground point. Fly hands over to Deflect on a shield block, and both end the
 * shot once Bounce reports that the arc is over.
 */
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsshot.h"
#include "scene/soundslot.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"

namespace {

constexpr FrameCell STONE_FRAME = {1, 88, 64, 8, 8};
constexpr float SPEED = 1.25f;
constexpr float LAUNCH = 2.0f;
constexpr int16_t DEFLECT_END = 30;  // frames from the launch

}  // namespace

void CStoneB::Create(float tx, float ty, float sx, float sy, float fHeight)
{
	TCB* pTcb = nullptr;
	CStoneB* p = CreateMonsTask<CStoneB>(&CStoneB::Fly, &pTcb);
	if (!p) return;
	p->pSprite = CreateShotSprite(STONE_FRAME, (int16_t)sx, (int16_t)(sy - fHeight), 0);
	p->pShadow = CreateShotShadow((int16_t)sx, (int16_t)sy);
	if (!p->pSprite || !p->pShadow) {
		ReleaseShotSprite(p->pSprite);
		ReleaseShotSprite(p->pShadow);
		EndShotTask(pTcb);
		return;
	}
	p->cPos = CVec2(sx, sy);
	p->cDir = AimShot(tx, ty, sx, sy);
	p->cJump.Reset();
	p->cJump.Start(LAUNCH);
	p->cJump.SetHeight(fHeight);
	p->nCount = 0;
	CHitArea::Init(&p->cHitArea, sx, sy, STONE_FRAME.w, STONE_FRAME.h, 0);
	CHitArea::Register(&p->cHitArea, HITGROUP_MONS_ATTACK);
}

// Walls and tagged objects do not stop it.
void CStoneB::Fly(TCB* pTcb)
{
	CStoneB* p = MonsRecord<CStoneB>(pTcb);
	++p->nCount;
	if (IsHeroHit(p->cHitArea)) {
		EndShot(pTcb, p);
		return;
	}
	if (IsShieldBlock(p->cHitArea)) {
		gDSound.Play(SE_CLINK);
		// nCount goes on counting from the launch: a block at count 20 leaves Deflect ten moving
		// frames, 21 to 30.
		ChangeMonsState(pTcb, &CStoneB::Deflect);
		return;
	}
	AdvanceShot(&p->cPos, p->cDir, SPEED);
	if (!p->Bounce()) {
		EndShot(pTcb, p);
		return;
	}
	p->Place();
}

void CStoneB::Deflect(TCB* pTcb)
{
	CStoneB* p = MonsRecord<CStoneB>(pTcb);
	if (++p->nCount > DEFLECT_END || !p->Bounce()) {
		EndShot(pTcb, p);
		return;
	}
	p->cPos += CVec2(p->cHitArea.nPushX, p->cHitArea.nPushY);
	p->Place();
}

bool CStoneB::Bounce()
{
	// Bound is asked only when Move reports no more flight, so a landing either starts the next
	// hop or gives false.
	return cJump.Move() || cJump.Bound();
}

void CStoneB::Place()
{
	CMapSpritePrm& s = pSprite->cPrm;
	s.x = (int16_t)cPos.x;
	// With cPos.y at 100 and a height of 16, the sprite stands at 84 and its shadow at 100.
	s.y = (int16_t)(cPos.y - cJump.GetHeight());
	cHitArea.x = s.x;
	cHitArea.y = s.y;
	pShadow->cPrm.x = (int16_t)cPos.x;
	pShadow->cPrm.y = (int16_t)cPos.y;
}

void CStoneB::Release()
{
	ReleaseShot(&cHitArea, pSprite);
	ReleaseShotSprite(pShadow);
}
