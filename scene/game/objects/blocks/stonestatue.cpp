/*
 * Moves a statue that gives way slowly to the hero or walks on a message. A push leads from Wait
 * through PushStart and PushWait to Push; letting go returns to Wait, and messages lead to Walk,
 * Hold or back. Every state but Sink calls Strike first and must return at once when it is true,
 * since the record is then deleted. Push and Walk share MoveStep, which may itself switch the task
 * to Sink. The states share nCount, so a state that counts needs it zeroed on entry.
 */
#include "scene/game/objects/blocks/stonestatue.h"

#include <algorithm>

#include "scene/framecell.h"
#include "scene/game/effects/effect.h"
#include "scene/game/hero/player.h"
#include "scene/game/items/drop.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"

namespace {

// The line makes it in P_EFFECT, in the room its pool keeps for its objects.
static_assert(PoolBlockBytes(sizeof(CStoneStatue)) + 2 * PoolBlockBytes(sizeof(CHitTag)) <= P_EFFECT_SIZE.nRoomBytes,
	"a statue and its two tags fit P_EFFECT's room");

constexpr int STATUE_LAYER = 8;
constexpr int SHADOW_LAYER = 10;
constexpr FrameCell STATUE_FRAME = {2, 160, 112, 22, 26};
constexpr FrameCell SHADOW_FRAME = {1, 64, 40, 32, 8};
constexpr uint8_t SHADOW_ALPHA = 128;
// From the picture's corner: the upper and lower areas, the shadow, the feet the map meets.
constexpr float UPPER_DY = -4, UPPER_W = 22, UPPER_H = 24;
constexpr float LOW_DX = 7, LOW_DY = 18, LOW_SZ = 8;
constexpr float SHADOW_DX = -6, SHADOW_DY = 23;
// The map is tested against the bottom 6 rows of the 26 pixel picture only, so the upper part may
// overlap walls.
constexpr int32_t FEET_DY = 20, FEET_H = 6;
constexpr int32_t BASE_DX = 11, BASE_DY = 22;  // the middle of the lower area, over a pit or not
constexpr float WALK_STEP = 0.8f;
constexpr int16_t STEP_PACE = 4;
constexpr int16_t STEP_SOUND_PACE = 30;
constexpr int16_t RESIST_FRAMES = 11, SHAKE_FRAMES = 31;
constexpr int SHAKE_SPAN = 4;
constexpr int16_t SINK_PACE = 2;  // frames a pixel
constexpr int16_t SINK_DARKEN = 5, DARK_MAX = 255;
constexpr int16_t FRAGMENT_D = 8;
constexpr int FRAGMENT_DIRS[] = {DIR8_LU, DIR8_RU, DIR8_LD, DIR8_RD, DIR8_L, DIR8_R, DIR8_D, DIR8_U};
constexpr uint32_t CLINK_KINDS = HITKIND_THROWN | HITKIND_SWORD | HITKIND_ARROW | HITKIND_BOOMERANG;
constexpr int32_t DIR_BITS[4] = {STATUE_DOWN, STATUE_UP, STATUE_LEFT, STATUE_RIGHT};
constexpr int32_t ALL_DIRS = STATUE_UP | STATUE_DOWN | STATUE_LEFT | STATUE_RIGHT;

CStoneStatue* Record(TCB* pTcb)
{
	return static_cast<CStoneStatue*>(pTcb->pUser);
}

bool IsAllowed(int32_t nFlags, int32_t nDir)
{
	return nDir >= 0 && nDir < 4 && (nFlags & DIR_BITS[nDir]);
}

}  // namespace

void CStoneStatue::Create(const char* pName, float x, float y, int nOption)
{
	// One direction bit is enough to start in Wait; option 0x20 alone starts in Hold.
	TCB* pTcb = CreateRecordTask<CStoneStatue>(nOption & ALL_DIRS ? &Wait : &Hold, SOLIDOBJ_TASK_LEVEL);
	if (!pTcb) return;
	CStoneStatue* pObj = Record(pTcb);
	pObj->fX = x;
	pObj->fY = y;
	pObj->nFlags = nOption;
	pObj->pSprite = CreateFrameSprite<CMapSprite>(STATUE_FRAME, (int16_t)x, (int16_t)y, 0, STATUE_LAYER);
	pObj->pShadow = CreateFrameSprite<CMapSprite>(
		SHADOW_FRAME, (int16_t)(x + SHADOW_DX), (int16_t)(y + SHADOW_DY), SPR_ALPHA, SHADOW_LAYER);
	// The check of all parts comes at the end, so the shadow needs its own here.
	if (pObj->pShadow) pObj->pShadow->cPrm.alpha = SHADOW_ALPHA;
	RegisterSolidArea(&pObj->cHitArea, x, y + UPPER_DY, UPPER_W, UPPER_H, HITKIND_HARD, pName, false);
	RegisterSolidArea(&pObj->cLowArea, x + LOW_DX, y + LOW_DY, LOW_SZ, LOW_SZ, HITKIND_THROWN, nullptr, true);
	if (!pObj->pSprite || !pObj->pShadow || !pObj->cHitArea.pTag || !pObj->cLowArea.pTag) pObj->Release(pTcb);
}

// A shake moves the picture alone; the areas and the shadow stay at the true position.
void CStoneStatue::Place(int32_t nShake)
{
	pSprite->cPrm.x = (int16_t)((int32_t)fX + nShake);
	pSprite->cPrm.y = (int16_t)fY;
	cHitArea.x = fX;
	cHitArea.y = fY + UPPER_DY;
	cLowArea.x = fX + LOW_DX;
	cLowArea.y = fY + LOW_DY;
	pShadow->cPrm.x = (int16_t)(fX + SHADOW_DX);
	pShadow->cPrm.y = (int16_t)(fY + SHADOW_DY);
}

// A blast on a statue that is not brittle goes on to the clink test, and sounds only if the hit
// also carries one of CLINK_KINDS.
bool CStoneStatue::Strike(TCB* pTcb)
{
	if (!(cHitArea.nHitNew & HitFrom(HITGROUP_ATTACK))) return false;
	if ((nFlags & STATUE_BRITTLE) && (cHitArea.nKindRecv & HITKIND_EXPLOSION)) {
		Break(pTcb);
		return true;
	}
	if (cHitArea.nKindRecv & CLINK_KINDS) gDSound.Play(SE_CLINK);
	return false;
}

// Release comes last because the drop point is worked out from the record it deletes.
void CStoneStatue::Break(TCB* pTcb)
{
	const int16_t x = (int16_t)(fX + FRAGMENT_D), y = (int16_t)(fY + FRAGMENT_D);
	DropItem(x, y);
	for (int nDir8 : FRAGMENT_DIRS) CStoneHahen::Create(x, y, nDir8);
	Release(pTcb);
}

// Also called by Create when a part is missing. pTcb is a parameter, so it can still end the task
// after delete this.
void CStoneStatue::Release(TCB* pTcb)
{
	ReleaseSolidArea(&cHitArea);
	ReleaseSolidArea(&cLowArea);
	ReleaseMapSprite(pSprite);
	ReleaseMapSprite(pShadow);
	delete this;
	pTcb->pPool->KillTask(pTcb);
}

// The step is made, tested, and taken back when blocked. False also covers reaching a pit, when
// the state is already Sink.
bool CStoneStatue::MoveStep(TCB* pTcb, int32_t nStepDir)
{
	const float x0 = fX, y0 = fY;
	StepInDir(&fX, &fY, nStepDir, WALK_STEP);
	if (IsHeavyMoveBlocked(fX, fY, UPPER_W, UPPER_H, &cHitArea, (int32_t)fX, (int32_t)fY + FEET_DY,
			(int32_t)pSprite->cPrm.w, FEET_H)) {
		fX = x0;
		fY = y0;
		Place();
		return true;
	}
	// Both callers come here only on multiples of 4, so the sound falls on the common multiples of
	// 4 and 30: counts 60, 120 and so on.
	if (nCount % STEP_SOUND_PACE == 0) gDSound.Play(SE_RUMBLE);
	Place();
	if (IsPitAt((int32_t)fX + BASE_DX, (int32_t)fY + BASE_DY)) {
		CHitArea::ChangeGroup(&cHitArea, HITGROUP_NEUTRAL);
		CHitArea::ChangeGroup(&cLowArea, HITGROUP_NEUTRAL);
		SetSpriteHidden(pShadow, true);
		gDSound.Play(SE_DROP);
		// Sink works out its depth and darkness from this count, so it must start at 0.
		nCount = 0;
		ChangeObjectState(pTcb, &Sink, Tag());
	}
	return false;
}

// The last shaken frame, count 30, leaves the picture 30 % 4 = 2 pixels to the right; Place
// without an argument puts it back.
void CStoneStatue::Settle(TCB* pTcb, TaskFunc pState)
{
	Place();
	ChangeObjectState(pTcb, pState, Tag());
}

bool CStoneStatue::HoldOnMessage(TCB* pTcb)
{
	if (!(Tag()->nFlags & TAGFLAG_MSG2)) return false;
	nCount = 0;
	Settle(pTcb, &Hold);
	return true;
}

void CStoneStatue::Wait(TCB* pTcb)
{
	CStoneStatue* p = Record(pTcb);
	if (p->Strike(pTcb)) return;
	CHitTag* pTag = p->Tag();
	if (pTag->nFlags & TAGFLAG_PUSHED) {
		pTag->nFlags &= ~TAGFLAG_PUSHED;
		// The direction bits of the options bind pushes only; Walk does not test them.
		if (gGAMEDATA.HasItem(ITEMBIT_POWER_GLOVE) && IsAllowed(p->nFlags, pTag->nMsg)) {
			p->nDir = pTag->nMsg;
			p->nCount = 0;
			ChangeObjectState(pTcb, &PushStart, pTag);
			return;
		}
	}
	// The first message wins when both flags are set, and an accepted push has already returned
	// above.
	if (pTag->nFlags & (TAGFLAG_MSG1 | TAGFLAG_MSG2)) {
		p->nCount = 0;
		ChangeObjectState(pTcb, pTag->nFlags & TAGFLAG_MSG1 ? &Walk : &Hold, pTag);
	}
}

// Watches the pad, not the tag, to see whether the hero goes on. Counts 1 to 10 stand still and
// the 11th starts the shake.
void CStoneStatue::PushStart(TCB* pTcb)
{
	CStoneStatue* p = Record(pTcb);
	if (p->Strike(pTcb)) return;
	if (PadToVec() != p->nDir) {
		p->Settle(pTcb, &Wait);
		return;
	}
	if (p->HoldOnMessage(pTcb)) return;
	if (++p->nCount < RESIST_FRAMES) {
		p->Place();
		return;
	}
	p->nCount = 0;
	gDSound.Play(SE_RUMBLE);
	ChangeObjectState(pTcb, &PushWait, p->Tag());
}

void CStoneStatue::PushWait(TCB* pTcb)
{
	CStoneStatue* p = Record(pTcb);
	if (p->Strike(pTcb)) return;
	CHitTag* pTag = p->Tag();
	const bool bPushed = (pTag->nFlags & TAGFLAG_PUSHED) != 0;
	pTag->nFlags &= ~TAGFLAG_PUSHED;  // this frame's push, read once
	// Either sign of a push keeps the shake going; Push is stricter and needs both.
	if (!bPushed && PadToVec() != p->nDir) {
		p->Settle(pTcb, &Wait);
		return;
	}
	if (p->HoldOnMessage(pTcb)) return;
	// Counts 1 to 30 shift the picture by 1, 2, 3, 0 and round again; count 31 starts Push.
	if (++p->nCount < SHAKE_FRAMES) {
		p->Place(p->nCount % SHAKE_SPAN);
		return;
	}
	p->nCount = 0;
	gDSound.Play(SE_RUMBLE);
	ChangeObjectState(pTcb, &Push, p->Tag());
}

void CStoneStatue::Push(TCB* pTcb)
{
	CStoneStatue* p = Record(pTcb);
	if (p->Strike(pTcb)) return;
	CHitTag* pTag = p->Tag();
	if (PadToVec() != p->nDir || !(pTag->nFlags & TAGFLAG_PUSHED)) {
		p->Settle(pTcb, &Wait);
		return;
	}
	if (p->HoldOnMessage(pTcb)) return;
	pTag->nFlags &= ~TAGFLAG_PUSHED;
	// At 0.8 pixels every 4th frame, 16 pixels take 80 frames. The result is not used, so a
	// blocked statue stays in Push while the hero keeps pushing.
	if (++p->nCount % STEP_PACE == 0) p->MoveStep(pTcb, p->nDir);
}

void CStoneStatue::Hold(TCB* pTcb)
{
	CStoneStatue* p = Record(pTcb);
	if (p->Strike(pTcb)) return;
	CHitTag* pTag = p->Tag();
	// Cleared so that a push made while held is not acted on once Wait takes over.
	pTag->nFlags &= ~TAGFLAG_PUSHED;
	if (pTag->nFlags & (TAGFLAG_MSG1 | TAGFLAG_MSG2)) {
		p->nCount = 0;
		ChangeObjectState(pTcb, pTag->nFlags & TAGFLAG_MSG1 ? &Walk : &Wait, pTag);
	}
}

// Ends in Hold even if it began in Wait, so the statue then needs the second message before it can
// be pushed.
void CStoneStatue::Walk(TCB* pTcb)
{
	CStoneStatue* p = Record(pTcb);
	if (p->Strike(pTcb)) return;
	CHitTag* pTag = p->Tag();
	bool bBlocked = false;
	if (++p->nCount % STEP_PACE == 0) {
		// The message's direction, which a touch or push of the hero rewrites.
		const int32_t nWalkDir = pTag->nMsg < 4 ? pTag->nMsg : DIR_NONE;
		bBlocked = p->MoveStep(pTcb, nWalkDir);
		// MoveStep returns false over a pit too, so the task's function tells the cases apart;
		// going on could replace Sink with Hold.
		if (pTcb->pFunc != &Walk) return;  // it sinks
	}
	if (bBlocked || (pTag->nFlags & TAGFLAG_MSG1)) {
		p->nCount = 0;
		ChangeObjectState(pTcb, &Hold, pTag);
	}
}

void CStoneStatue::Sink(TCB* pTcb)
{
	CStoneStatue* p = Record(pTcb);
	++p->nCount;
	// One row goes every two frames. The top moves down as the height shrinks, so the bottom edge
	// stays put: at count 20 the depth is 10, y is 10 lower and 16 rows remain. At count 52 the
	// depth is 26 and the statue is released before its height could reach 0.
	const int16_t nDepth = (int16_t)(p->nCount / SINK_PACE);
	if (nDepth >= STATUE_FRAME.h) {
		CSmokeMin::Create((int)p->fX, (int)p->fY + BASE_DY - STATUE_FRAME.h / 2, 0);
		p->Release(pTcb);
		return;
	}
	CMapSpritePrm& s = p->pSprite->cPrm;
	s.y = (int16_t)((int32_t)p->fY + nDepth);
	s.h = (uint16_t)(STATUE_FRAME.h - nDepth);
	s.flags |= SPR_COLOR;
	// The top byte grows by 5 a frame and reaches 255 at count 51, the last frame drawn.
	s.color = (uint32_t)std::min(p->nCount * SINK_DARKEN, (int)DARK_MAX) << 24;
}
