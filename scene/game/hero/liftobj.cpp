/*
 * A rock, pot or lamp is carried over the hero's head, thrown, and ends where it comes down.
 * Create builds a task, a record from the current pool, two sprites and a hit area; the holder
 * then calls SetPosition while Wait idles. Throw stores a direction, which Wait takes as its cue
 * to turn the hit area into an attack and switch to Fly. Fly moves the ground point and the jump
 * until the jump ends, then Land picks the effects and Release frees what Create made.
 */
#include "scene/game/hero/liftobj.h"

#include "scene/framecell.h"
#include "scene/game/map/direction.h"
#include "scene/game/items/drop.h"
#include "scene/game/effects/effect.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maphit.h"
#include "scene/game/map/maplayer.h"
#include "scene/soundslot.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/memory/currentpool.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int LIFTOBJ_TASK_LEVEL = 3;
constexpr int LIFTOBJ_LAYER = 4;
constexpr int LIFTOBJ_LAYER_BEHIND = 9;  // held by a hero facing up
constexpr int LIFTOBJ_SHADOW_LAYER = 10;
constexpr float LIFTOBJ_SIZE = 16.0f;
constexpr float LIFTOBJ_LAUNCH = 2.4f;
constexpr float LIFTOBJ_GRAVITY = 0.2f;
constexpr int16_t SHADOW_HELD_DY = 6;
constexpr int16_t SHADOW_FLYING_DY = 8;
constexpr uint8_t SHADOW_ALPHA = 128;

constexpr FrameCell Sprd[LIFTOBJ_KIND_NUM] = {
	{0, 176, 32, 16, 16},  // rock
	{0, 112, 16, 16, 16},  // pot
	{0, 128, 16, 16, 16},  // lamp
};
constexpr FrameCell SHADOW_FRAME = {1, 96, 40, 16, 8};

// Directions the four pieces of debris hop away in.
constexpr int DEBRIS_DIRS[] = {DIR8_LU, DIR8_RU, DIR8_LD, DIR8_RD};
constexpr int16_t DEBRIS_DX = 4;
constexpr int16_t DEBRIS_DY = 8;
constexpr int FIRE_SHORT = 0x20;  // burns 30 frames

// The hero makes its objects in P_PLAYER, in the room its pool keeps for them.
static_assert(PoolBlockBytes(sizeof(CLiftObj)) <= P_PLAYER_SIZE.nRoomBytes, "a liftable object fits P_PLAYER's room");

CProcess* Current()
{
	return GOS.GetContext();
}

void FreeSprite(CMapSprite* pSpr)
{
	if (pSpr) Current()->cSpriteMgr.Release(pSpr);
}

// The record's destructor, then its block back to the pool it came from.
void Delete(CLiftObj* pObj)
{
	// CurrentPool must be the pool Create allocated from, so the object's task has to run in the
	// process that made it.
	pObj->~CLiftObj();
	GosPoolFree(pObj, CurrentPool());
}

}  // namespace

CLiftObj* CLiftObj::Create(int32_t nType, int32_t x, int32_t y, int32_t nHeight)
{
	if (!GOS_VERIFY(nType >= 0 && nType < LIFTOBJ_KIND_NUM)) return nullptr;
	TCB* pTcb = CreateTask(&CLiftObj::Wait, LIFTOBJ_TASK_LEVEL);
	if (!pTcb) return nullptr;
	void* pBlock = GosPoolAlloc(sizeof(CLiftObj), CurrentPool());
	// Each failure undoes what came before it: here the task, and further down the sprites and the
	// record too.
	if (!pBlock) {
		Current()->cTaskPool.KillTask(pTcb);
		return nullptr;
	}
	CLiftObj* pObj = new (pBlock) CLiftObj();
	pTcb->pUser = pObj;
	pObj->nType = nType;
	pObj->nDir8 = DIR_NONE;
	pObj->fX = (float)x;
	pObj->fY = (float)y;
	// The jump is armed now, but Fly is what steps it; while the object is held SetPosition just
	// rewrites the height.
	pObj->cJump.Start(LIFTOBJ_LAUNCH);
	pObj->cJump.SetGravity(LIFTOBJ_GRAVITY);
	pObj->cJump.SetHeight((float)nHeight);
	pObj->pSprite = CreateFrameSprite<CMapSprite>(Sprd[nType], (int16_t)x, (int16_t)y, 0, LIFTOBJ_LAYER);
	pObj->pShadow =
		CreateFrameSprite<CMapSprite>(SHADOW_FRAME, (int16_t)x, (int16_t)y, SPR_HIDE | SPR_ALPHA, LIFTOBJ_SHADOW_LAYER);
	if (!pObj->pSprite || !pObj->pShadow) {
		FreeSprite(pObj->pSprite);
		FreeSprite(pObj->pShadow);
		Delete(pObj);
		Current()->cTaskPool.KillTask(pTcb);
		return nullptr;
	}
	pObj->pShadow->cPrm.alpha = SHADOW_ALPHA;
	// Registered last, once nothing more can fail, so the failure paths above have no hit area to
	// take out.
	CHitArea::Init(&pObj->cHitArea, (float)x, (float)y, LIFTOBJ_SIZE, LIFTOBJ_SIZE, HITKIND_THROWN);
	CHitArea::Register(&pObj->cHitArea, HITGROUP_NEUTRAL);
	return pObj;
}

void CLiftObj::SetPosition(int32_t x, int32_t y, int32_t nHeight, int32_t nDir)
{
	fX = (float)x;
	fY = (float)y;
	cJump.SetHeight((float)nHeight);
	cHitArea.x = (float)x;
	cHitArea.y = (float)(y - nHeight);
	pSprite->cPrm.x = (int16_t)x;
	pSprite->cPrm.y = (int16_t)(y - nHeight);
	RelinkSprite(pSprite, nDir == DIRVEC_U ? LIFTOBJ_LAYER_BEHIND : LIFTOBJ_LAYER);
	pShadow->cPrm.x = (int16_t)x;
	pShadow->cPrm.y = (int16_t)(y + SHADOW_HELD_DY);
}

int CLiftObj::IsActive()
{
	return 1;
}

// The switch to flight waits for the task's next step, which looks for a direction other than
// DIR_NONE; passing DIR_NONE would leave the object in Wait with its shadow showing.
void CLiftObj::Throw(int32_t nDir)
{
	nDir8 = nDir;
	SetSpriteHidden(pShadow, false);
}

void CLiftObj::Wait(TCB* pTcb)
{
	CLiftObj* pObj = static_cast<CLiftObj*>(pTcb->pUser);
	if (pObj->nDir8 == DIR_NONE) return;
	CHitArea::ChangeGroup(&pObj->cHitArea, HITGROUP_ATTACK);
	gDSound.Play(SE_DROP);
	Current()->cTaskPool.ChangeTask(pTcb, &CLiftObj::Fly);
}

void CLiftObj::Fly(TCB* pTcb)
{
	CLiftObj* pObj = static_cast<CLiftObj*>(pTcb->pUser);
	// A direction outside the table drops it where it is.
	if (pObj->nDir8 >= 0 && pObj->nDir8 < DIR8_MAX) {
		pObj->fX += (float)gDirStep170[pObj->nDir8].dx / (float)MAPHIT_FIXED_ONE;
		pObj->fY += (float)gDirStep170[pObj->nDir8].dy / (float)MAPHIT_FIXED_ONE;
	}
	if (!pObj->cJump.Move()) {
		pObj->Land();
		pObj->Release(pTcb);
		return;
	}
	const float fTop = pObj->fY - pObj->cJump.GetHeight();
	pObj->cHitArea.x = pObj->fX;
	pObj->cHitArea.y = fTop;
	pObj->pSprite->cPrm.x = (int16_t)pObj->fX;
	pObj->pSprite->cPrm.y = (int16_t)fTop;
	pObj->pShadow->cPrm.x = (int16_t)pObj->fX;
	pObj->pShadow->cPrm.y = (int16_t)(pObj->fY + SHADOW_FLYING_DY);
}

// Water splashes, a pit swallows, anything else breaks it.
void CLiftObj::Land()
{
	// Fly returns before moving the sprite on the landing step, so this is the last place it was
	// drawn in the air. The chip is read 8 right and 12 down from that corner: a sprite at (40,
	// 52) gives chip (3, 4).
	const int16_t sx = pSprite->cPrm.x;
	const int16_t sy = pSprite->cPrm.y;
	const uint32_t nAttr = HanteiData.GetAttr(MapB.GetChip((sx + 8) / 16, (sy + 12) / 16));
	if (nAttr & MAPCHR_ATR_SUICYUU) {
		const int bSound = (cHitArea.nHit & HIT_OFFSCREEN_FAR) == 0;
		CMizushibuki::Create(sx, sy, 1, bSound, 0);
		CMizushibuki::Create(sx, sy, 0, bSound, 0);
		CRipple::Create(sx, sy);
	} else if (!(nAttr & MAPCHR_ATR_RAKKA)) {
		Break();
	}
}

void CLiftObj::Break()
{
	const int16_t sx = pSprite->cPrm.x;
	const int16_t sy = pSprite->cPrm.y;
	// A lamp breaks without rumble or smoke; its fire follows below.
	if (nType != LIFTOBJ_LAMP) {
		gDSound.Play(SE_RUMBLE);
		CSmokeMin::Create(sx, sy, 0);
	}
	for (int nDir : DEBRIS_DIRS) CStoneHahen::Create((int16_t)(sx + DEBRIS_DX), (int16_t)(sy + DEBRIS_DY), nDir);
	if (nType == LIFTOBJ_POT) DropItem(sx, sy);
	if (nType == LIFTOBJ_LAMP) CFireObj::Create(sx, sy, DIR_NONE, FIRE_SHORT);
}

// The hit area sits inside the record, so it leaves its group before Delete ends the record. After
// that no member may be read, and the caller must return at once, as Fly does.
void CLiftObj::Release(TCB* pTcb)
{
	CHitArea::Unregister(&cHitArea);
	FreeSprite(pSprite);
	FreeSprite(pShadow);
	Delete(this);
	Current()->cTaskPool.KillTask(pTcb);
}
