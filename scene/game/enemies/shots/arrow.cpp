#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsshot.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/gosassert.h"
#include "system/sound/dsound.h"

namespace {

// By 4-way direction: down, up, left, right.
constexpr FrameCell ARROW_FRAMES[4] = {
	{1, 120, 16, 8, 16}, {1, 112, 16, 8, 16}, {1, 96, 16, 16, 8}, {1, 96, 24, 16, 8}};
constexpr int16_t ARROW_OY = -8;  // drawn above its ground point
constexpr int16_t SHADOW_OX[4] = {-3, -3, 0, 0};  // under the middle of an upright arrow
constexpr int16_t LIFE = 40;
constexpr int16_t SPEED = 3;
constexpr int32_t WALL_SZ = 2;
// A step along a 4-way direction, and the drift of a dropping arrow.
constexpr int16_t VEC_DX[4] = {0, 0, -1, 1};
constexpr int16_t VEC_DY[4] = {1, -1, 0, 0};
constexpr int16_t DROP_DX[4] = {1, -1, 1, -1};

// Spent: harmless, it drops.
void Spend(TCB* pTcb, CArrowMT* p)
{
	CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_NEUTRAL);
	ChangeMonsState(pTcb, &CArrowMT::Drop);
}

// The area over the drawn arrow, the shadow under it.
void Follow(CArrowMT* p)
{
	const CMapSpritePrm& s = p->pSprite->cPrm;
	p->cHitArea.x = s.x;
	p->cHitArea.y = s.y + s.oy;
	p->pShadow->cPrm.x = s.x;
	p->pShadow->cPrm.y = s.y;
}

}  // namespace

void CArrowMT::Create(int16_t x, int16_t y, int nDir)
{
	if (!GOS_VERIFY(nDir >= DIRVEC_D && nDir <= DIRVEC_R)) return;
	TCB* pTcb = nullptr;
	CArrowMT* p = CreateMonsTask<CArrowMT>(&CArrowMT::Fly, &pTcb);
	if (!p) return;
	const FrameCell& cFrame = ARROW_FRAMES[nDir];
	p->pSprite = CreateShotSprite(cFrame, x, y, 0);
	p->pShadow = CreateShotShadow(x, y);
	if (!p->pSprite || !p->pShadow) {
		ReleaseShotSprite(p->pSprite);
		ReleaseShotSprite(p->pShadow);
		EndShotTask(pTcb);
		return;
	}
	gDSound.Play(SE_DING);
	p->nDir = nDir;
	p->nCount = 0;
	p->pSprite->cPrm.oy = ARROW_OY;
	p->pShadow->cPrm.ox = SHADOW_OX[nDir];
	CHitArea::Init(&p->cHitArea, x, y + ARROW_OY, cFrame.w, cFrame.h, HITKIND_ARROW);
	CHitArea::Register(&p->cHitArea, HITGROUP_MONS_ATTACK);
}

void CArrowMT::Fly(TCB* pTcb)
{
	CArrowMT* p = MonsRecord<CArrowMT>(pTcb);
	CMapSpritePrm& s = p->pSprite->cPrm;
	if (++p->nCount > LIFE) {
		EndShot(pTcb, p);
		return;
	}
	if (IsShotWall(s.x, s.y, WALL_SZ)) {
		Spend(pTcb, p);
		return;
	}
	if (IsNewShieldBlock(p->cHitArea)) {
		gDSound.Play(SE_CLINK);
		Spend(pTcb, p);
		return;
	}
	if (IsHeroHit(p->cHitArea)) {
		EndShot(pTcb, p);
		return;
	}
	s.x = (int16_t)(s.x + VEC_DX[p->nDir] * SPEED);
	s.y = (int16_t)(s.y + VEC_DY[p->nDir] * SPEED);
	Follow(p);
}

// It falls to its ground point in 9 frames, drifting back a pixel a frame.
void CArrowMT::Drop(TCB* pTcb)
{
	CArrowMT* p = MonsRecord<CArrowMT>(pTcb);
	CMapSpritePrm& s = p->pSprite->cPrm;
	if (++s.oy > 0) {
		EndShot(pTcb, p);
		return;
	}
	s.x = (int16_t)(s.x + DROP_DX[p->nDir]);
	Follow(p);
}

void CArrowMT::Release()
{
	ReleaseShot(&cHitArea, pSprite);
	ReleaseShotSprite(pShadow);
}
