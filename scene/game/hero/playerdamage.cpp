/*
 * Carries the hero through harm: knock-back from a blow or a damage floor, the push on a struck
 * shield, the fall into a pit with its respawn, and death. The Start methods prepare the shared
 * fields and change the main task's state; the state functions then work on gPLAYER a frame at a
 * time. nCount serves these states in turn as timer or fade, so it is cleared when one hands over
 * to the next. Invincible, Blink and Gauge change no state: they count down the protection, show
 * or hide the body and shadow, and pay out pending gains and losses.
 */
#include <algorithm>

#include "scene/framecell.h"
#include "scene/game/stage/area.h"
#include "scene/game/map/camera.h"
#include "scene/game/stage/gameevent.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maphit.h"
#include "scene/game/hero/player.h"
#include "scene/game/hero/playershield.h"
#include "scene/game/draw/rotatedquad.h"
#include "scene/game/ui/status.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/screeneffect.h"
#include "system/sound/bgm.h"
#include "system/sound/dsound.h"
#include "system/spellcasting/spellcastingsystem.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr uint32_t HIT_BLOW = 0x24;  // an enemy body (group 1) or an enemy attack (group 4)
constexpr int32_t KNOCK_BACK_END = 9;   // passed on the tenth frame
constexpr int32_t INVINCIBLE_FRAMES = 60;
constexpr int32_t RESPAWN_WAIT = 30;
constexpr int32_t SPIN_END = 120;
constexpr int32_t SPIN_PACE = 8;
constexpr int32_t FALLEN_END = 150;
constexpr int32_t LIFE_AFTER_DEATH = 6;
constexpr int32_t BLINK_PACE = 8;
constexpr float FALL_START_SCALE = 14;
// From 14 down to 0.4 the shrink takes about 68 frames, which sets the length of the fall.
constexpr float FALL_SHRINK = 0.2f;
constexpr float FALL_END_SCALE = 0.4f;
constexpr float FALL_GLIDE = 0.02f;  // of the way to the pit's centre per frame
constexpr int32_t FALL_FADE = 3;
constexpr int32_t FALL_FADE_MAX = 255;
constexpr int FALL_LAYER = 2;
constexpr FrameCell FALLEN_FRAME = {0, 120, 240, 24, 16};

// The falling image and its corners in quad order.
constexpr uint16_t FALL_U[4] = {184, 207, 207, 184};
constexpr uint16_t FALL_V[4] = {124, 124, 151, 151};
constexpr CVec2 FALL_CORNERS[4] = {{-0.85f, -1}, {0.85f, -1}, {0.85f, 1}, {-0.85f, 1}};

// Life bar blinks while life is this low, at this pace.
struct LowLife {
	int32_t nLife;
	uint32_t nPace;
};
// Matched by equality, so at life 0 nothing blinks or sounds.
constexpr LowLife LOW_LIFE[] = {{2, 32}, {1, 16}};

// One unit of a pending change toward 0, the value clipped to 0 .. max; true when a unit was used.
bool ApplyUnit(int32_t* pPending, int32_t* pValue, int32_t nMax, bool bDown)
{
	// A unit is used up even at the maximum: 3 pending on a value of 5 with a maximum of 6 give 6,
	// 6, 6, and the surplus is lost.
	if (*pPending > 0) {
		--*pPending;
		*pValue = std::min(*pValue + 1, nMax);
		return true;
	}
	// Without bDown a negative amount stays pending and the value is left alone.
	if (bDown && *pPending < 0) {
		++*pPending;
		*pValue = std::max(*pValue - 1, 0);
		return true;
	}
	return false;
}

}  // namespace

bool CPlayer::IsHit() const
{
	return nInvincible == 0 && (cHitArea.nHit & HIT_BLOW);
}

void CPlayer::Damage()
{
	gDSound.Play(SE_HURT);
	const int32_t nLoss = cHitArea.nKindRecv & (HITKIND_EXPLOSION | HITKIND_STRONG) ? 2 : 1;
	// Stops at 0 and leaves death to the callers: KnockBack looks at Life when the push ends,
	// Respawn right after the loss.
	gGAMEDATA.Life = std::max(gGAMEDATA.Life - nLoss, 0);
	CStatus::UpdateLife(&gGAMEDATA);
}

void CPlayer::StartKnockBack(TCB* pTcb)
{
	LetGo();
	Damage();
	// Noted once at the blow, as the push runs over the following frames.
	bStrongKnockBack = (cHitArea.nKindRecv & HITKIND_HEAVY) != 0;
	nCount = 0;
	ChangeState(pTcb, &KnockBack);
}

bool CPlayer::KnockBackOnBlow(TCB* pTcb)
{
	if (!IsHit()) return false;
	StartKnockBack(pTcb);
	return true;
}

bool CPlayer::IsOnDamageFloor() const
{
	return nInvincible == 0 && (nAttr & MAPCHR_ATR_DAMEJI);
}

void CPlayer::StartFloorKnockBack(TCB* pTcb)
{
	// A floor has no partner to push the hero, so the push is made from his offset within the
	// cell. PlayerX 72 in cell 4 gives 8, which is 1 pixel a frame in a weak push.
	cHitArea.nPushX = (int16_t)(gAPPWORK.PlayerX - nCellX * 16);
	cHitArea.nPushY = (int16_t)(gAPPWORK.PlayerY - nCellY * 16);
	StartKnockBack(pTcb);
}

// Unlike blows and damage floors, a pit takes no notice of nInvincible.
bool CPlayer::IsOnPit() const
{
	return (nAttr & MAPCHR_ATR_RAKKA) != 0;
}

void CPlayer::StartPitFall(TCB* pTcb)
{
	LetGo();
	nCount = 0;
	ChangeState(pTcb, &FallPit);
}

void CPlayer::StartShieldPush(TCB* pTcb)
{
	// Taken before the struck state is cleared, and kept for the frames of the push.
	bStrongShieldPush = (nState & PLAYER_SHIELD_HIT_HEAVY) != 0;
	ClearState(PLAYER_SHIELD_STRUCK);
	nCount = 0;
	ChangeState(pTcb, &ShieldPush);
}

// One frame of a push; true when the tenth is done. A strong push moves half of nPush a frame, a
// weak one an eighth: 16 gives 8 pixels or 2.
bool CPlayer::PushBack(int16_t nPushX, int16_t nPushY, bool bStrong)
{
	BeginMove();
	const int nShift = bStrong ? 1 : 3;
	nX += (nPushX >> nShift) * MAPHIT_FIXED_ONE;
	nY += (nPushY >> nShift) * MAPHIT_FIXED_ONE;
	// A blocked step is undone on both axes, so the hero doesn't slide along the wall, but the
	// frame still counts.
	if (MapHitTest(PixelX() - 8, PixelY() - 6, 16, 8)) {
		nX = nOldX;
		nY = nOldY;
	}
	EndMove();
	// False also means a pit, so callers must test IsOnPit themselves before they trust the
	// result.
	if (IsOnPit()) return false;
	return ++nCount > KNOCK_BACK_END;
}

void CPlayer::KnockBack(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	const bool bEnd = p.PushBack(p.cHitArea.nPushX, p.cHitArea.nPushY, p.bStrongKnockBack);
	// The pit comes before the death test: a hero with no life left falls first, and Respawn
	// starts his death unless the pit is a warp.
	if (p.IsOnPit()) {
		p.StartPitFall(pTcb);
	} else if (bEnd) {
		if (gGAMEDATA.Life < 1) {
			p.StartDying(pTcb);
		} else {
			p.nInvincible = INVINCIBLE_FRAMES;
			p.ChangeState(pTcb, &Walk);
		}
	}
}

void CPlayer::ShieldPush(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	// With no shield object the push comes from the hero's own area.
	const CHitArea& cShield = p.pShield ? p.pShield->cHitArea : p.cHitArea;
	const bool bEnd = p.PushBack(cShield.nPushX, cShield.nPushY, p.bStrongShieldPush);
	if (p.IsOnPit()) p.StartPitFall(pTcb);
	else if (bEnd) p.ChangeState(pTcb, &Walk);
}

void CPlayer::StartDying(TCB* pTcb)
{
	SetEffectGray();
	nCount = 0;
	ChangeState(pTcb, &DieStart);
}

void CPlayer::SetFallImage()
{
	CQuadPrm& q = pQuad->cPrm;
	q.bank = 0;
	for (int i = 0; i < 4; ++i) {
		q.u[i] = FALL_U[i];
		q.v[i] = FALL_V[i];
		q.a[i] = q.r[i] = q.g[i] = q.b[i] = 0;
		q.z[i] = PLAYER_QUAD_DEPTH;
	}
}

void CPlayer::PlaceFallCorners(float fCornerScale, float fAngle, float x, float y)
{
	PlaceQuadCorners(&pQuad->cPrm, FALL_CORNERS, fCornerScale, fAngle, x, y);
}

void CPlayer::SetFallQuad()
{
	SetFallImage();
	pQuad->cPrm.flags = 0;
	RelinkQuad(FALL_LAYER);
}

void CPlayer::SetQuadPos(int32_t x, int32_t y)
{
	// The scale is also the angle in radians, so the image turns as it shrinks: 13.6 radians over
	// the fall, a little over two turns.
	PlaceFallCorners(fScale, fScale, (float)x, (float)y);
	nCount = std::min(nCount + FALL_FADE, FALL_FADE_MAX);
	SetFallImage();
	pQuad->cPrm.flags = 0;
	pQuad->cPrm.alpha = (uint8_t)nCount;
}

// Runs for one frame: swaps the body and shadow for the quad, works out the glide and hands over
// to Falling.
void CPlayer::FallPit(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	p.nCount = 0;
	p.fScale = FALL_START_SCALE;
	p.SetState(PLAYER_BODY_HIDDEN | PLAYER_SHADOW_HIDDEN);
	SetSpriteHidden(p.pQuad, false);
	gDSound.Play(SE_DROP);
	const CMapSpritePrm& body = p.pSprite->cPrm;
	const float fTargetX = (float)(p.nCellX * 16 + 8), fTargetY = (float)(p.nCellY * 16 + 8);
	p.fFallX = (float)(body.x + 12);
	p.fFallY = (float)(body.y + 14);
	// Fixed at the start, so the glide keeps an even speed: a hero 10 pixels off moves 0.2 a
	// frame.
	p.fFallStepX = (fTargetX - p.fFallX) * FALL_GLIDE;
	p.fFallStepY = (fTargetY - p.fFallY) * FALL_GLIDE;
	p.SetFallQuad();
	// Needs fScale and the cleared nCount from above; it already takes the first fade step, to 3.
	p.SetQuadPos((int32_t)p.fFallX, (int32_t)p.fFallY);
	p.ChangeState(pTcb, &Falling);
}

void CPlayer::Falling(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	p.fFallX += p.fFallStepX;
	p.fFallY += p.fFallStepY;
	p.fScale -= FALL_SHRINK;
	if (p.fScale >= FALL_END_SCALE) {
		p.PlaceFallCorners(p.fScale, p.fScale, (float)(int32_t)p.fFallX, (float)(int32_t)p.fFallY);
		p.nCount = std::min(p.nCount + FALL_FADE, FALL_FADE_MAX);
		CQuadPrm& q = p.pQuad->cPrm;
		q.flags = SPR_COLOR;
		for (int32_t& a : q.a) a = p.nCount;
		q.alpha = (uint8_t)p.nCount;
		return;
	}
	// The camera heads for the start point during the wait, unless the pit is a warp and the hero
	// won't reappear there.
	if (!p.bOnWarp) SetCameraMoveTo(p.nStartX >> 14, p.nStartY >> 14);
	SetSpriteHidden(p.pQuad, true);
	// Until here the fade value, from now on the respawn timer.
	p.nCount = 0;
	p.ChangeState(pTcb, &Respawn);
}

void CPlayer::Respawn(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	if (++p.nCount < RESPAWN_WAIT) return;
	// A warp pit skips the return to the start point and the loss of life.
	if (p.bOnWarp) {
		p.RunWarpLabel();
		return;
	}
	p.nX = p.nStartX;
	p.nY = p.nStartY;
	p.SetDir(p.nStartDir);
	p.PlaceStill();
	SetCameraFollow();
	p.ClearState(PLAYER_BODY_HIDDEN | PLAYER_SHADOW_HIDDEN);
	p.Damage();
	if (gGAMEDATA.Life < 1) {
		p.StartDying(pTcb);
		return;
	}
	p.nInvincible = INVINCIBLE_FRAMES;
	p.nCount = 0;
	p.ChangeState(pTcb, &Walk);
}

void CPlayer::DieStart(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	p.SetState(PLAYER_DYING);
	BroadcastEvent(nullptr, GAME_EVENT_PLAYER_DYING, nullptr);
	gBgm.Stop();
	p.nCount = 0;
	p.ChangeState(pTcb, &Dying);
}

void CPlayer::Dying(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	if (++p.nCount <= SPIN_END) {
		// 120 frames with a turn every 8 make 15 turns, so the hero ends three steps on from the
		// direction he began with.
		if (p.nCount % SPIN_PACE == 0) p.SetDir((p.nDir + 1) % 4);
		p.ShowWalkFrame();
		p.PlaceStill();
		return;
	}
	CMapSpritePrm& body = p.pSprite->cPrm;
	ShowFrame(&body, FALLEN_FRAME);
	body.x = (int16_t)(body.x + 4);
	body.y = (int16_t)(body.y + 8);
	p.pShadow->cPrm.x = body.x;
	p.pShadow->cPrm.y = (int16_t)(body.y + 12);
	p.nCount = 0;
	p.ChangeState(pTcb, &Fallen);
}

void CPlayer::Fallen(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	if (++p.nCount < FALLEN_END) return;
	BroadcastEvent(nullptr, GAME_EVENT_PLAYER_DEAD, nullptr);
	// Refilled after the event has been sent, not before.
	gGAMEDATA.Life = LIFE_AFTER_DEATH;
	// Cleared first, so that pMainTask doesn't go on pointing at a killed task.
	p.pMainTask = nullptr;
	pTcb->pPool->KillTask(pTcb);
}

void CPlayer::Invincible(TCB*)
{
	if (gPLAYER.nInvincible != 0) --gPLAYER.nInvincible;
}

void CPlayer::Blink(TCB*)
{
	CPlayer& p = gPLAYER;
	uint32_t& nBody = p.pSprite->cPrm.flags;
	uint32_t& nShadow = p.pShadow->cPrm.flags;
	// The hidden state wins over the blinking, and the shadow's own bit is looked at only while
	// the body is hidden.
	if (p.nState & PLAYER_BODY_HIDDEN) {
		nBody |= SPR_HIDE;
		if (p.nState & PLAYER_SHADOW_HIDDEN) nShadow |= SPR_HIDE;
	} else if (p.nInvincible == 0) {
		nBody &= ~SPR_HIDE;
		nShadow &= ~SPR_HIDE;
	} else if (p.nInvincible % BLINK_PACE != 0) {
		// Flips the body on each frame but multiples of 8, where it holds for one more. The shadow
		// stays as it is, and at 0 the branch above shows both again.
		nBody ^= SPR_HIDE;
	}
}

void CPlayer::Gauge(TCB*)
{
	CPlayer& p = gPLAYER;
	GAMEDATA& gd = gGAMEDATA;
	++p.nGaugeCount;
	for (const LowLife& low : LOW_LIFE) {
		if (gd.Life == low.nLife && p.nGaugeCount % low.nPace == 0) {
			gDSound.Play(SE_BLIP);
			CStatus::BlinkGauge();
		}
	}
	// One unit a frame, so a gain of 20 gold counts up over 20 frames. Only gold and keys can also
	// go down this way; life is lost directly in Damage.
	if (ApplyUnit(&gAPPWORK.AddLife, &gd.Life, gd.LifeMax, false)) CStatus::UpdateLife(&gd);
	if (ApplyUnit(&gAPPWORK.AddGold, &gd.Gold, gd.GoldMax, true)) CStatus::UpdateGold(&gd);
	// Bombs and arrows report through an event to the area's spell system instead of a CStatus
	// update, even when the count was already full.
	if (ApplyUnit(&gAPPWORK.AddBom, &gd.Bom, gd.BomMax, false))
		GetAreaSpellSystem()->Cast(nullptr, GAME_EVENT_ITEM_COUNT, nullptr);
	if (ApplyUnit(&gAPPWORK.AddArrow, &gd.Arrow, gd.ArrowMax, false))
		GetAreaSpellSystem()->Cast(nullptr, GAME_EVENT_ITEM_COUNT, nullptr);
	if (ApplyUnit(&gAPPWORK.AddKey, &gd.Key, gd.KeyMax, true)) CStatus::UpdateKey(&gd);
}
