/*
 * Flutters a small body sprite along the four diagonals, with a shadow sprite and a hit area
 * following it. Create builds the parts and starts the task in Appear, which drifts with the body
 * hidden and then hands over to Fly for good. Both steps share nCount as their clock and call Flap
 * for the wings and Move for one diagonal pixel. The body sprite's own coordinates are the
 * position; Move copies them to the shadow and the area.
 */
#include "scene/game/objects/decor/butterfly.h"

#include "scene/framecell.h"
#include "scene/game/objects/solidobject.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/random.h"
#include "system/sprite/sprite.h"

namespace {

// The line makes it in P_EFFECT, in a task's work area.
static_assert(sizeof(CButterfly) < P_EFFECT_SIZE.nTcbWorkSize, "a butterfly fits a task's work area");

constexpr int BODY_LAYER = 8;
constexpr int SHADOW_LAYER = 10;
constexpr int16_t BODY_DY = -16;
constexpr uint8_t SHADOW_ALPHA = 128;
constexpr float AREA_SZ = 16;
constexpr FrameCell BODY_FRAMES[2] = {{1, 64, 112, 8, 8}, {1, 72, 112, 8, 8}};
constexpr FrameCell SHADOW_FRAMES[2] = {{1, 64, 120, 8, 8}, {1, 72, 120, 8, 8}};
constexpr int16_t APPEAR_FRAMES = 31;
constexpr int FLAP_PACE = 8;
constexpr int APPEAR_PACE = 2, FLY_PACE = 4;  // frames a pixel
constexpr int TURN_PACE = 32;
// Steps by direction, and the way back from outside the view.
constexpr int16_t STEP_X[4] = {-1, 1, -1, 1};
constexpr int16_t STEP_Y[4] = {1, 1, -1, -1};
// Indexed by the current direction, giving the opposite diagonal: 0 steps (-1, +1), and its entry,
// up-right, steps (+1, -1).
constexpr int32_t TURN_BACK[4] = {BUTTERFLY_UP_RIGHT, BUTTERFLY_UP_LEFT, BUTTERFLY_DOWN_LEFT, BUTTERFLY_DOWN_RIGHT};

CButterfly* Record(TCB* pTcb)
{
	return static_cast<CButterfly*>(pTcb->pWork);
}

}  // namespace

void CButterfly::Create(float x, float y, int)
{
	TCB* pTcb =
		CreateWorkTask<CButterfly>(&Appear, GOS_VERIFY(sizeof(CButterfly)<GOS.GetContext()->GetTcbWorkSize()));
	if (!pTcb) return;
	CButterfly* p = Record(pTcb);
	const int16_t sx = (int16_t)x, sy = (int16_t)y;
	p->pSprite = CreateFrameSprite<CMapSprite>(BODY_FRAMES[0], sx, sy, SPR_HIDE, BODY_LAYER);
	p->pShadow = CreateFrameSprite<CMapSprite>(SHADOW_FRAMES[0], sx, sy, SPR_ALPHA, SHADOW_LAYER);
	if (!p->pSprite || !p->pShadow) {
		// Either pointer may be null here. The area is not registered yet, so the sprites and the
		// task are all there is to undo.
		ReleaseMapSprite(p->pSprite);
		ReleaseMapSprite(p->pShadow);
		pTcb->pPool->KillTask(pTcb);
		return;
	}
	p->pSprite->cPrm.oy = BODY_DY;
	p->pShadow->cPrm.alpha = SHADOW_ALPHA;
	CHitArea::Init(&p->cHitArea, x, y + BODY_DY, AREA_SZ, AREA_SZ, 0);
	CHitArea::Register(&p->cHitArea, HITGROUP_NEUTRAL);
}

void CButterfly::Move()
{
	if (cHitArea.nHit & HIT_OFFSCREEN) nDir = TURN_BACK[nDir];
	CMapSpritePrm& s = pSprite->cPrm;
	s.x = (int16_t)(s.x + STEP_X[nDir]);
	s.y = (int16_t)(s.y + STEP_Y[nDir]);
	cHitArea.x = s.x;
	cHitArea.y = (float)(s.y + BODY_DY);
	pShadow->cPrm.x = s.x;
	pShadow->cPrm.y = s.y;
}

void CButterfly::Flap()
{
	// Fly lets the count run on past 16 bits; its paces 4, 8 and 32 all divide 65536, so a wrap
	// keeps the rhythm.
	if (nCount % FLAP_PACE == 0) nAnim ^= 1;
	ShowFrame(&pSprite->cPrm, BODY_FRAMES[nAnim]);
	ShowFrame(&pShadow->cPrm, SHADOW_FRAMES[nAnim]);
}

void CButterfly::Appear(TCB* pTcb)
{
	CButterfly* p = Record(pTcb);
	// Counts 1 to 30 flap, and the even ones move, 15 pixels in all; count 31 just shows the body
	// and restarts the clock for Fly.
	if (++p->nCount == APPEAR_FRAMES) {
		SetSpriteHidden(p->pSprite, false);
		p->nCount = 0;
		pTcb->pPool->ChangeTask(pTcb, &Fly);
		return;
	}
	p->Flap();
	// Too short for a turn: it sets off down-left.
	if (p->nCount % APPEAR_PACE == 0) p->Move();
}

void CButterfly::Fly(TCB* pTcb)
{
	CButterfly* p = Record(pTcb);
	++p->nCount;
	p->Flap();
	if (p->nCount % FLY_PACE != 0) return;
	// Reached because 32 is a multiple of FLY_PACE; another pace must keep that. The draw may give
	// the same direction again.
	if (p->nCount % TURN_PACE == 0) p->nDir = GetRandom() % 4;
	p->Move();
}
