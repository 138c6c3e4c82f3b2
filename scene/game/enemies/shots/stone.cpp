/*
 * A small aimed shot flies until its life runs out or it meets something. Its task has two steps:
 * Fly moves it and tests what it touches, and a shield block switches it to Deflect, which slides
 * it along the block's push for a few frames.
 */
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsshot.h"
#include "scene/soundslot.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"

namespace {

constexpr FrameCell STONE_FRAME = {1, 88, 64, 8, 8};
constexpr float SPEED = 1.5f;
constexpr int16_t LIFE = 60;
constexpr int16_t DEFLECT_LIFE = 10;
constexpr int PUSH_SHIFT = 2;  // a quarter of the push-back a frame
constexpr int32_t WALL_SZ = 2;

}  // namespace

void CStone::Create(float tx, float ty, float sx, float sy)
{
	CreateAimedShot<CStone>(&CStone::Fly, STONE_FRAME, 0, tx, ty, sx, sy, 0, STONE_FRAME.w);
}

void CStone::Fly(TCB* pTcb)
{
	CStone* p = MonsRecord<CStone>(pTcb);
	CMapSpritePrm& s = p->pSprite->cPrm;
	if (++p->nCount > LIFE) {
		EndShot(pTcb, p);
		return;
	}
	const CHitTag* pTag = FindShotTag(p->pSprite);
	// The hero test comes before the shield test, so a stone touching both in one frame ends here
	// and makes no clink.
	if (IsShotWall(s.x, s.y, WALL_SZ) || IsHeroHit(p->cHitArea) || pTag) {
		EndShot(pTcb, p);
		return;
	}
	if (IsShieldBlock(p->cHitArea)) {
		gDSound.Play(SE_CLINK);
		RestartMonsState(pTcb, *p, &CStone::Deflect);
		return;
	}
	MoveAimedShot(p, SPEED, 0);
}

void CStone::Deflect(TCB* pTcb)
{
	CStone* p = MonsRecord<CStone>(pTcb);
	CMapSpritePrm& s = p->pSprite->cPrm;
	if (++p->nCount > DEFLECT_LIFE) {
		EndShot(pTcb, p);
		return;
	}
	// The shift rounds down: a push of 7 moves it 1 pixel, one of -7 moves it -2.
	s.x = (int16_t)(s.x + (p->cHitArea.nPushX >> PUSH_SHIFT));
	s.y = (int16_t)(s.y + (p->cHitArea.nPushY >> PUSH_SHIFT));
	p->cHitArea.x = s.x;
	p->cHitArea.y = s.y;
}

void CStone::Release()
{
	ReleaseShot(&cHitArea, pSprite);
}
