/*
 * Holds the steps that flying heads share; each kind's task functions call them with a
 * FlyingHeadKind row that names the next state. A head goes round Wait, Appear and the flying
 * state, and EndFlyingHeadPass closes the round by resetting the head for reuse instead of ending
 * its task.
 */
#include "scene/game/enemies/flyers/flyinghead.h"

#include "scene/game/enemies/monsburst.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/soundslot.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"
#include "system/task/task.h"

namespace {

constexpr int BEAT_PERIOD = 8;

// Needs nDir in 0..3, which CreateFlyingHeadOf checks, and nFrame 0 or 1, which BeatFlyingHead
// keeps.
void ShowCell(CFlyingHead& h, const FlyingHeadKind& k)
{
	ShowFrame(&h.pBody->cPrm, k.pCells[h.nDir][h.nFrame]);
}

void Show(CFlyingHead& h, bool bOn)
{
	for (CMapSprite* pSprite : {h.pBody, h.pShadow}) SetSpriteHidden(pSprite, !bOn);
}

// At the start point, as it waits.
void PlaceAtStart(CFlyingHead& h, const FlyingHeadKind& k)
{
	h.fX = h.fStartX;
	h.fY = h.fStartY;
	PlaceFlyingHead(h, k, h.fX, h.fY + FLYINGHEAD_BODY_DY);
}

}  // namespace

bool CreateFlyingHead(TCB* pTcb, CFlyingHead& h, const FlyingHeadKind& k, float x, float y, int32_t nDir)
{
	h.nDir = nDir;
	h.fStartX = x;
	h.fStartY = y;
	// On failure the task has ended, so the sprites must not be touched.
	if (!CreateMonsParts(pTcb, h, k.cMons, x, y, nullptr)) return false;
	ShowCell(h, k);
	Show(h, false);
	return true;
}

void StartFlyingHead(TCB* pTcb, const FlyingHeadKind& k)
{
	ChangeMonsState(pTcb, k.pWait);
}

void WaitFlyingHead(TCB* pTcb, CFlyingHead& h, const FlyingHeadKind& k)
{
	if (!IsMonsOnScreen(h)) ChangeMonsState(pTcb, k.pAppear);
}

void AppearFlyingHead(TCB* pTcb, CFlyingHead& h, const FlyingHeadKind& k)
{
	PlaceAtStart(h, k);
	if (!IsMonsNearScreen(h)) return;
	CHitArea::ChangeGroup(&h.cHitArea, HITGROUP_MONS);
	Show(h, true);
	ChangeMonsState(pTcb, k.pFly);
}

bool EndFlyingHeadPass(TCB* pTcb, CFlyingHead& h, const FlyingHeadKind& k)
{
	// Out of range the pass ends silently; a hit in range adds the sound and burst, then takes the
	// same reset.
	if (IsMonsNearScreen(h)) {
		if (!(h.cHitArea.nHit & HitFrom(HITGROUP_ATTACK))) return false;
		gDSound.Play(SE_KILL);
		// Must come before PlaceAtStart, which moves the body away from where it was hit.
		BurstMons(k.cMons.pFragment, h.pBody->cPrm.x, h.pBody->cPrm.y);
	}
	CHitArea::ChangeGroup(&h.cHitArea, HITGROUP_NEUTRAL);
	Show(h, false);
	PlaceAtStart(h, k);
	ChangeMonsState(pTcb, k.pWait);
	return true;
}

void BeatFlyingHead(CFlyingHead& h, const FlyingHeadKind& k)
{
	if (IsMonsTick(++h.nCount, BEAT_PERIOD)) h.nFrame = (h.nFrame + 1) % 2;
	ShowCell(h, k);
}

void PlaceFlyingHead(CFlyingHead& h, const FlyingHeadKind& k, float x, float y)
{
	PlaceMonsBody(h, k.cMons, (int16_t)(int32_t)x, (int16_t)(int32_t)y);
	// Uses the head's own point, not the x and y passed in, so a swaying body leaves its shadow on
	// the line.
	PlaceMonsShadow(h, (int16_t)(int32_t)h.fX, (int16_t)(int32_t)h.fY);
}
