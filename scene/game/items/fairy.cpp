/*
 * Runs a fairy as one task with two steps. Create builds the shadow, the sprite and the hit area,
 * with the record in the task's work area. Appear then moves the fairy while it is still hidden,
 * and Fly shows it and tests for a touch. Both steps advance nCount before they call Flutter,
 * which paces animation, sparkles and movement by that count. A catch or a timeout goes through
 * EndPickup, which calls Release and then kills the task.
 */
#include "scene/game/items/fairy.h"

#include "scene/game/effects/effect.h"
#include "scene/game/items/pickup.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/random.h"
#include "system/sound/dsound.h"

namespace {

constexpr int FAIRY_LAYER = 8;
constexpr int SHADOW_LAYER = 10;
constexpr int16_t FAIRY_RAISE = 16;   // the fairy flies this much above its shadow
constexpr float FAIRY_SZ = 16;
constexpr uint8_t SHADOW_ALPHA = 128;
constexpr int32_t FAIRY_LIFE = 12;
constexpr int16_t APPEAR_FRAMES = 30;
constexpr int16_t BLINK_AFTER = 240;  // a fairy that does not stay
constexpr int16_t LEAVE_AFTER = 360;
constexpr int16_t APPEAR_MOVE_PACE = 2;
constexpr int16_t FLY_MOVE_PACE = 4;
constexpr int16_t FRAME_PACE = 4;
constexpr int16_t SPARKLE_PACE = 16;
constexpr int16_t TURN_PACE = 32;
constexpr int SPARKLE_X = 12, SPARKLE_SPREAD_X = 16;
constexpr int SPARKLE_Y = 12, SPARKLE_SPREAD_Y = 8;
constexpr float FAREWELL_SPREAD = 8;

constexpr FrameCell FAIRY_FRAMES[2] = {{1, 0, 0, 16, 16}, {1, 16, 0, 16, 16}};
constexpr FrameCell SHADOW_FRAME = {1, 96, 40, 16, 8};

// A pixel a frame on both axes, by direction; off the view each turns to another.
constexpr int16_t STEP_X[4] = {-1, 1, -1, 1};
constexpr int16_t STEP_Y[4] = {1, 1, -1, -1};
// The two downward directions reverse fully, the two upward ones only flip to down. A fairy that
// stays off the view runs 0, 3, 1, 2 and back to 0, so it tries all four diagonals.
constexpr int32_t OFFSCREEN_TURN[4] = {3, 2, 0, 1};

static_assert(sizeof(CFairy) < PICKUP_WORK_SIZE, "a fairy fits a task's work area");

CFairy* Record(TCB* pTcb)
{
	return static_cast<CFairy*>(pTcb->pWork);
}

}  // namespace

void CFairy::Create(float x, float y, int nMode)
{
	if (!GOS_VERIFY(sizeof(CFairy)<GOS.GetContext()->GetTcbWorkSize())) return;
	CMapSprite* pShadow = CreateFrameSprite<CMapSprite>(SHADOW_FRAME, (int16_t)x, (int16_t)y, SPR_ALPHA, SHADOW_LAYER);
	if (!pShadow) return;
	CFairy* p = CreatePickup<CFairy>(&CFairy::Appear, FAIRY_FRAMES[0], (int16_t)x, (int16_t)y, SPR_HIDE, FAIRY_LAYER);
	if (!p) {
		// CreatePickup gives back only what it made itself, so the shadow made before it has to be
		// released here.
		FreePickupSprite(pShadow);
		return;
	}
	p->pShadow = pShadow;
	pShadow->cPrm.alpha = SHADOW_ALPHA;
	p->pSprite->cPrm.oy = -FAIRY_RAISE;
	p->nDir = 0;
	p->nFrame = 0;
	p->nCount = 0;
	p->nMode = nMode;
	CHitArea::Init(&p->cHitArea, x, y - FAIRY_RAISE, FAIRY_SZ, FAIRY_SZ, 0);
	CHitArea::Register(&p->cHitArea, HITGROUP_NEUTRAL);
}

void CFairy::Appear(TCB* pTcb)
{
	CFairy* p = Record(pTcb);
	// Counts 1 to 30 flutter and the 31st call switches to Fly. No touch is tested here, so the
	// fairy cannot be caught before it shows.
	if (++p->nCount > APPEAR_FRAMES) {
		SetSpriteHidden(p->pSprite, false);
		p->nCount = 0;
		pTcb->pPool->ChangeTask(pTcb, &Fly);
		return;
	}
	p->Flutter(p->nCount % APPEAR_MOVE_PACE == 0);
}

void CFairy::Fly(TCB* pTcb)
{
	CFairy* p = Record(pTcb);
	++p->nCount;
	if (!(p->nMode & FAIRY_OPT_STAY)) {
		// The timeout comes before the touch test: at count 361 the fairy leaves and gives
		// nothing, even if it is touched in that frame.
		if (p->nCount > LEAVE_AFTER) {
			EndPickup(p, pTcb);
			return;
		}
		// Flips on each frame from 241 to 360.
		if (p->nCount > BLINK_AFTER) ToggleSpriteHidden(p->pSprite);
	}
	if (IsPickupTouched(p->cHitArea, HITKIND_SWORD | HITKIND_BOOMERANG)) {
		gAPPWORK.AddLife += FAIRY_LIFE;
		gDSound.Play(SE_BLIP);
		EndPickup(p, pTcb);
		return;
	}
	p->Flutter(p->nCount % FLY_MOVE_PACE == 0);
}

void CFairy::Flutter(bool bMove)
{
	CMapSpritePrm& prm = pSprite->cPrm;
	if (nCount % FRAME_PACE == 0) {
		nFrame ^= 1;
		ShowFrame(&prm, FAIRY_FRAMES[nFrame]);
	}
	if (nCount % SPARKLE_PACE == 0) {
		const int r1 = GetRandom() % SPARKLE_SPREAD_X;
		const int r2 = GetRandom() % SPARKLE_SPREAD_Y;
		CBrightness::Create((int16_t)(cHitArea.x + SPARKLE_X - r1), (int16_t)(cHitArea.y + SPARKLE_Y - r2));
	}
	if (!bMove) return;
	// 32 is a multiple of both move paces, so no turn is lost to the return above. Appear stops at
	// 30, so random turns come only in Fly.
	if (nCount % TURN_PACE == 0) nDir = GetRandom() % 4;
	if (cHitArea.nHit & HIT_OFFSCREEN) nDir = OFFSCREEN_TURN[nDir];
	prm.x = (int16_t)(prm.x + STEP_X[nDir]);
	prm.y = (int16_t)(prm.y + STEP_Y[nDir]);
	// The area follows the raised picture, not the shadow: with oy at -16, a sprite at y 100 has
	// its area at 84.
	cHitArea.x = (float)(prm.x + prm.ox);
	cHitArea.y = (float)(prm.y + prm.oy);
	pShadow->cPrm.x = prm.x;
	pShadow->cPrm.y = prm.y;
}

void CFairy::Release()
{
	CHitArea::Unregister(&cHitArea);
	FreePickupSprite(pSprite);
	FreePickupSprite(pShadow);
	pSprite = pShadow = nullptr;
	// Four farewell sparkles, 8 pixels off on each diagonal. The area is unregistered by now, but
	// its position stays readable until EndPickup kills the task.
	for (float dy : {-FAREWELL_SPREAD, FAREWELL_SPREAD})
		for (float dx : {-FAREWELL_SPREAD, FAREWELL_SPREAD})
			CBrightness::Create((int16_t)(cHitArea.x + dx), (int16_t)(cHitArea.y + dy));
}
