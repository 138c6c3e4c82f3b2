/*
 * Runs a floor switch as a task whose current step function is the switch's state. Create picks
 * the first state from the options. A one-shot switch goes from Wait to Done and stays there,
 * while a momentary one circles through WaitOn, On, Off and back to WaitOn. Press handles the way
 * down for both, and Off handles the way up.
 */
#include "scene/game/objects/triggers/button.h"

#include "scene/framecell.h"
#include "scene/soundslot.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"
#include "system/util/textcopy.h"

namespace {

// The line makes it in P_MONS, in the room its pool keeps for its objects.
static_assert(PoolBlockBytes(sizeof(CButton)) <= P_MONS_SIZE.nRoomBytes, "a switch fits P_MONS's room");

constexpr int BUTTON_LAYER = 11;
constexpr FrameCell RELEASED = {2, 96, 48, 16, 16};
constexpr FrameCell PRESSED = {2, 112, 48, 16, 16};
// In the 16 wide image this leaves 6 pixels before the area and 7 after it, so touching the rim
// does not press the switch.
constexpr float AREA_D = 6, AREA_SZ = 3;  // from the switch's corner

CButton* Record(TCB* pTcb)
{
	return static_cast<CButton*>(pTcb->pUser);
}

void Show(CButton* p, const FrameCell& cCell)
{
	ShowFrame(&p->pSprite->cPrm, cCell);
}

}  // namespace

void CButton::Create(const char* pName, float x, float y, int nOption)
{
	const bool bFixed = nOption & BUTTON_FIXED;
	// Fixed is tested first, so option 3, with both bits set, gives a fixed switch.
	TCB* pTcb =
		CreateRecordTask<CButton>(bFixed ? &Done : nOption & BUTTON_MOMENTARY ? &WaitOn : &Wait, SOLIDOBJ_TASK_LEVEL);
	if (!pTcb) return;
	CButton* pObj = Record(pTcb);
	pObj->pSprite = CreateFrameSprite<CMapSprite>(bFixed ? PRESSED : RELEASED, (int16_t)x, (int16_t)y, 0,
				   BUTTON_LAYER);
	if (!pObj->pSprite) {
		delete pObj;
		pTcb->pPool->KillTask(pTcb);
		return;
	}
	if (pName) CopyText(pObj->szName, sizeof(pObj->szName), pName);
	pObj->nFlags = nOption;
	CHitArea::Init(&pObj->cHitArea, x + AREA_D, y + AREA_D, AREA_SZ, AREA_SZ, 0);
	CHitArea::ClearShotStop(&pObj->cHitArea);
	CHitArea::Register(&pObj->cHitArea, HITGROUP_NEUTRAL);
}

bool CButton::IsPressed() const
{
	// The airborne test bars the hero only; a thrown object presses the switch either way.
	const bool bHeroOnFoot = (cHitArea.nHit & HitFrom(HITGROUP_PLAYER)) && !(cHitArea.nKindRecv & HITKIND_AIRBORNE);
	return bHeroOnFoot || (cHitArea.nKindRecv & HITKIND_THROWN);
}

void CButton::Press(TCB* pTcb, TaskFunc pNext)
{
	gDSound.Play(SE_BUZZ);
	Show(this, PRESSED);
	nCount = 0;
	pTcb->pPool->ChangeTask(pTcb, pNext);
	StartNamedEvent("*%s_ON", szName);
}

void CButton::Wait(TCB* pTcb)
{
	CButton* p = Record(pTcb);
	if (p->IsPressed()) p->Press(pTcb, &Done);
}

void CButton::Done(TCB*) {}

void CButton::WaitOn(TCB* pTcb)
{
	CButton* p = Record(pTcb);
	if (p->IsPressed()) p->Press(pTcb, &On);
}

void CButton::On(TCB* pTcb)
{
	CButton* p = Record(pTcb);
	if (p->IsPressed()) return;
	p->nCount = 0;
	pTcb->pPool->ChangeTask(pTcb, &Off);
}

void CButton::Off(TCB* pTcb)
{
	CButton* p = Record(pTcb);
	// Turns 1 to 10 in this state return here, and the 11th brings the switch up.
	if (++p->nCount <= BUTTON_RELEASE_FRAMES) return;
	gDSound.Play(SE_BUZZ);
	Show(p, RELEASED);
	p->nCount = 0;
	pTcb->pPool->ChangeTask(pTcb, &WaitOn);
	StartNamedEvent("*%s_OFF", p->szName);
}
