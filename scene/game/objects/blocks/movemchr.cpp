/*
 * Runs a block on a map cell that gives way to a steady push. Create starts a main task that moves
 * between Wait, Slide and Lock, and a child task that goes from BurnWait to Burn. Both work on one
 * record: the main task finds it in its own pUser, the child in its parent's, so the flame can
 * follow fX and fY while Slide changes them. Wait pauses P_MONS as a slide starts and Slide
 * resumes it on arrival, so each pause relies on its slide reaching the target cell.
 */
#include "scene/game/objects/blocks/movemchr.h"

#include <algorithm>

#include "scene/framecell.h"
#include "scene/game/effects/effect.h"
#include "scene/game/hero/player.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maplayer.h"
#include "scene/soundslot.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"

namespace {

// The line makes it in P_EFFECT, in the room its pool keeps for its objects.
static_assert(PoolBlockBytes(sizeof(CMoveMchr)) + 2 * PoolBlockBytes(sizeof(CHitTag)) <= P_EFFECT_SIZE.nRoomBytes,
	"a block and its two tags fit P_EFFECT's room");
static_assert(PoolBlockBytes(sizeof(CMoveMchrFlame)) <= P_EFFECT_SIZE.nRoomBytes, "a flame fits P_EFFECT's room");
static_assert(sizeof(CBurnWork) <= P_EFFECT_SIZE.nTcbWorkSize, "the burning count fits a task's work area");

constexpr int BLOCK_LAYER = 10;
constexpr int FLAME_LAYER = 8;
constexpr float SLIDE_STEP = 0.4f;  // pixels a frame
// The hit areas from the block's corner.
constexpr float AREA_DX = -2, UPPER_DY = -7, LOWER_DY = 4, AREA_W = 18, AREA_H = 14;
// The free test of the target cell: tagged objects in its middle, enemies over the block's area there.
constexpr float TAG_PROBE_D = 2, TAG_PROBE_W = 12, TAG_PROBE_H = 6;
constexpr float FLAME_DY = -14;
constexpr int FLAME_FRAMES = 16;
constexpr int FLAME_SMOKE_PACE = 16;
// This table and DIR_BITS are indexed by nDir, so both keep the order down, up, left, right.
constexpr const char* SLIDE_LABELS[4] = {"*%s_D", "*%s_U", "*%s_L", "*%s_R"};
constexpr int32_t DIR_BITS[4] = {MOVEMCHR_DOWN, MOVEMCHR_UP, MOVEMCHR_LEFT, MOVEMCHR_RIGHT};
constexpr int32_t ALL_DIRS = MOVEMCHR_UP | MOVEMCHR_DOWN | MOVEMCHR_LEFT | MOVEMCHR_RIGHT;

CMoveMchr* Record(TCB* pTcb)
{
	return static_cast<CMoveMchr*>(pTcb->pUser);
}

bool IsAllowed(int32_t nFlags, int32_t nDir)
{
	return nDir >= 0 && nDir < 4 && (nFlags & DIR_BITS[nDir]);
}

// The block backs out of a creation that could not be finished.
void Discard(CMoveMchr* pObj, TCB* pTcb)
{
	ReleaseSolidArea(&pObj->cHitArea);
	ReleaseSolidArea(&pObj->cLowArea);
	ReleaseMapSprite(pObj->pSprite);
	pObj->cBox.Release();
	delete pObj;
	pTcb->pPool->KillTask(pTcb);
}

}  // namespace

void CMoveMchr::Create(const char* pName, int nCellX, int nCellY, int nBank, int u, int v, int w, int h, int nOption)
{
	// Option 0x2 starts in Wait, 0x3 in Lock because of the locked bit, and 0 in Lock because no
	// direction is open.
	const bool bPushable = !(nOption & MOVEMCHR_LOCKED) && (nOption & ALL_DIRS);
	TCB* pTcb = CreateRecordTask<CMoveMchr>(bPushable ? &Wait : &Lock, SOLIDOBJ_TASK_LEVEL);
	if (!pTcb) return;
	CMoveMchr* pObj = Record(pTcb);
	pObj->nCellX = nCellX;
	pObj->nCellY = nCellY;
	pObj->fX = (float)(nCellX * MAP_CHIP_SZ);
	pObj->fY = (float)(nCellY * MAP_CHIP_SZ);
	pObj->nFlags = nOption;
	const FrameCell cCell = {(uint16_t)nBank, (uint16_t)u, (uint16_t)v, (uint16_t)w, (uint16_t)h};
	pObj->pSprite = CreateFrameSprite<CMapSprite>(
		cCell, (int16_t)pObj->fX, (int16_t)pObj->fY, nOption & MOVEMCHR_PAL8 ? SPR_PAL8 : 0, BLOCK_LAYER);
	RegisterSolidArea(&pObj->cHitArea, pObj->fX + AREA_DX, pObj->fY + UPPER_DY, AREA_W, AREA_H, 0, pName, false);
	CHitArea::ClearShotStop(&pObj->cHitArea);
	RegisterSolidArea(&pObj->cLowArea, pObj->fX + AREA_DX, pObj->fY + LOWER_DY, AREA_W, AREA_H, HITKIND_THROWN,
		nullptr, true);
	CHitArea::ClearShotStop(&pObj->cLowArea);
	// Tested before the child task and the outline are made, so Discard has only the areas, the
	// sprite and an empty box to undo.
	if (!pObj->pSprite || !pObj->cHitArea.pTag || !pObj->cLowArea.pTag) {
		Discard(pObj, pTcb);
		return;
	}
	pObj->CreateBurn(pTcb);
	CreateOutline(&pObj->cBox, pObj->cLowArea.x, pObj->cLowArea.y, AREA_W, AREA_H);
}

void CMoveMchr::GetTarget(int32_t* pX, int32_t* pY) const
{
	// The cell is copied before the outputs are written, which lets Slide pass nCellX and nCellY
	// themselves as the outputs.
	float x = (float)nCellX, y = (float)nCellY;
	StepInDir(&x, &y, nDir, 1);
	*pX = (int32_t)x;
	*pY = (int32_t)y;
}

// Works from nDir, so Wait sets that first. The grid test precedes GetChip, so the map is asked
// only about cells it has.
bool CMoveMchr::CanMove() const
{
	int32_t tx, ty;
	GetTarget(&tx, &ty);
	if (!IsCellInGrid(tx, ty)) return false;  // never off the map
	const int32_t nChip = MapB.GetChip(tx, ty);
	if (HanteiData.GetShape(nChip) != 0 || (HanteiData.GetAttr(nChip) & MAPCHR_ATR_WARP)) return false;
	const float x = (float)(tx * MAP_CHIP_SZ), y = (float)(ty * MAP_CHIP_SZ);
	// The block's own area is left out of the search. For target cell (5, 3) the probe covers x 82
	// to 94 and y 50 to 56.
	if (FindTagInRectExcept(x + TAG_PROBE_D, y + TAG_PROBE_D, TAG_PROBE_W, TAG_PROBE_H, &cHitArea)) return false;
	return !IsMonsInRect(x + AREA_DX, y + UPPER_DY, AREA_W, AREA_H);
}

// Compares with <= and >= because steps of 0.4 need not land exactly on a multiple of 16. Sliding
// right from cell 5 the target is x = 96: it arrives once fX is 96 or more, after about 40 steps,
// and fX is then set to 96.
bool CMoveMchr::MoveCell()
{
	int32_t tx, ty;
	GetTarget(&tx, &ty);
	const float x = (float)(tx * MAP_CHIP_SZ), y = (float)(ty * MAP_CHIP_SZ);
	bool bArrived = false;
	switch (nDir) {
	case DIRVEC_D: bArrived = y <= fY; break;
	case DIRVEC_U: bArrived = y >= fY; break;
	case DIRVEC_L: bArrived = x >= fX; break;
	case DIRVEC_R: bArrived = x <= fX; break;
	default: break;
	}
	if (!bArrived) return false;
	if (nDir == DIRVEC_D || nDir == DIRVEC_U) fY = y;
	else fX = x;
	return true;
}

// The areas keep the fraction and the picture drops it: at fX 80.4 the areas start at 78.4 and the
// picture at 80.
void CMoveMchr::Place()
{
	cHitArea.x = cLowArea.x = fX + AREA_DX;
	cHitArea.y = fY + UPPER_DY;
	cLowArea.y = fY + LOWER_DY;
	pSprite->cPrm.x = (int16_t)fX;
	pSprite->cPrm.y = (int16_t)fY;
}

// A block named crate that slid right starts *crate_R.
void CMoveMchr::RunLabel()
{
	if (nDir >= 0 && nDir < 4) StartNamedEvent(SLIDE_LABELS[nDir], Tag()->szName);
}

void CMoveMchr::RunFire()
{
	StartNamedEvent("*%s_FIRE", Tag()->szName);
}

void CMoveMchr::Wait(TCB* pTcb)
{
	CMoveMchr* p = Record(pTcb);
	CHitTag* pTag = p->Tag();
	if (!(pTag->nFlags & TAGFLAG_PUSHED)) {
		p->nCount = 0;  // the push must not break off
		return;
	}
	pTag->nFlags &= ~TAGFLAG_PUSHED;
	// The 30th pushed frame in a row passes. The count then stays at 30, so a refused push is
	// tried again on each further pushed frame.
	p->nCount = (int16_t)std::min(p->nCount + 1, MOVEMCHR_PUSH_FRAMES);
	if (p->nCount < MOVEMCHR_PUSH_FRAMES) return;
	p->nDir = pTag->nMsg;
	if (!p->CanMove() || !IsAllowed(p->nFlags, p->nDir)) return;
	// Paired with the resume in Slide, and reached only when the cell is free and the direction
	// allowed.
	PauseProcess("P_MONS", PAUSE_SLIDE);
	p->nCount = 0;
	gDSound.Play(SE_RUMBLE);
	ChangeObjectState(pTcb, &Slide, pTag);
}

void CMoveMchr::Slide(TCB* pTcb)
{
	CMoveMchr* p = Record(pTcb);
	++p->nCount;
	StepInDir(&p->fX, &p->fY, p->nDir, SLIDE_STEP);
	p->Place();
	if (!p->MoveCell()) {
		SetOutline(&p->cBox, p->cHitArea);
		return;
	}
	// MoveCell has just set fX or fY to the exact cell, so areas and picture are placed again
	// before the label runs.
	p->Place();
	ResumeProcess("P_MONS", PAUSE_SLIDE);
	p->RunLabel();
	p->nCount = 0;
	// The cell follows the block, so a block freed again slides on from where it stands.
	p->GetTarget(&p->nCellX, &p->nCellY);
	// Without the again option the block ends in Lock, where a second message can still free it.
	ChangeObjectState(pTcb, p->nFlags & MOVEMCHR_AGAIN ? &Wait : &Lock, p->Tag());
}

// Answers only TAGFLAG_MSG2; a touch without it just has the tag's flags cleared.
void CMoveMchr::Lock(TCB* pTcb)
{
	CMoveMchr* p = Record(pTcb);
	CHitTag* pTag = p->Tag();
	if (pTag->nFlags & TAGFLAG_MSG2) {
		p->nCount = 0;
		ChangeObjectState(pTcb, &Wait, pTag);
	} else if (pTag->nFlags & TAGFLAG_TOUCHED) {
		pTag->nFlags = 0;
	}
	p->Place();
}

// The child runs beside the main task, so a block can catch fire while waiting, sliding or locked.
void CMoveMchr::CreateBurn(TCB* pParent)
{
	TCB* pChild = pParent->pPool->CreateTask(pParent, &BurnWait, SOLIDOBJ_TASK_LEVEL);
	if (pChild) pChild->pUser = nullptr;  // the flame, once it burns
}

void CMoveMchr::BurnWait(TCB* pTcb)
{
	CMoveMchr* p = Record(pTcb->pParent);
	if (!(p->nFlags & MOVEMCHR_BURN)) return;
	if (!(p->cHitArea.nHitNew & HitFrom(HITGROUP_ATTACK)) || !(p->cHitArea.nKindRecv & HITKIND_FIRE)) return;
	p->RunFire();
	// From here on the block's upper area carries the fire kind itself.
	p->cHitArea.nKind |= HITKIND_FIRE;
	// Burn works with pWork and pUser, so both are set up before the state changes.
	p->CreateFlame(pTcb);
	pTcb->pPool->ChangeTask(pTcb, &Burn);
}

void CMoveMchr::CreateFlame(TCB* pTcb)
{
	NewTaskWork<CBurnWork>(pTcb);
	CMoveMchrFlame* pFlame = new CMoveMchrFlame;
	pTcb->pUser = pFlame;
	if (!pFlame) return;  // it burns unseen
	pFlame->pSprite = CreateFrameSprite<CMapSprite>(
		FireFlameFrame(0), (int16_t)fX, (int16_t)(fY + FLAME_DY), SPR_PAL8 | SPR_ADD, FLAME_LAYER);
	SetFlame(pFlame);
}

void CMoveMchr::SetFlame(CMoveMchrFlame* pFlame)
{
	if (!pFlame->pSprite) return;
	CMapSpritePrm& s = pFlame->pSprite->cPrm;
	// The frames repeat after 16: count 17 shows frame 1 again.
	ShowFrame(&s, FireFlameFrame(pFlame->nFrame % FLAME_FRAMES));
	s.x = (int16_t)fX;
	s.y = (int16_t)(fY + FLAME_DY);
}

// A null flame is skipped here, so Burn still counts and smokes without one.
void CMoveMchr::UpdateFlame(CMoveMchrFlame* pFlame)
{
	if (!pFlame) return;
	++pFlame->nFrame;
	SetFlame(pFlame);
}

void CMoveMchr::Burn(TCB* pTcb)
{
	CMoveMchr* p = Record(pTcb->pParent);
	CBurnWork* pWork = static_cast<CBurnWork*>(pTcb->pWork);
	++pWork->nCount;
	p->UpdateFlame(static_cast<CMoveMchrFlame*>(pTcb->pUser));
	// Smoke comes on counts 16, 32, 48 and so on.
	if (pWork->nCount % FLAME_SMOKE_PACE == 0) CSmokeMin::Create((int)p->fX, (int)(p->fY + FLAME_DY), 1);
}
