/*
 * Watches a rectangle for one kind of contact and then runs a label. Create looks the kind word up
 * in a table that gives the task its first state. Blasts, arrows and pushed objects act at once,
 * while fire and sword pass through further states so that the label waits until the contact has
 * ended. The Fire method runs the label and calls Release, which ends the trigger.
 */
#include "scene/game/objects/triggers/event.h"

#include "scene/game/objects/solidobject.h"
#include "scene/game/stage/area.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/script/scriptcore/scrword.h"
#include "system/util/textcopy.h"

namespace {

// The line makes it in P_MONS, in a task's work area.
static_assert(sizeof(CEvent) < P_MONS_SIZE.nTcbWorkSize, "a trigger fits a task's work area");


struct EventKind {
	const char* pWord;
	TaskFunc pState;
};

// The row order is the numbering that EventKindWord uses, so moving a row changes the number of
// its word.
const EventKind KINDS[] = {
	{"PC", &CEvent::WaitPc},
	{"FIRE", &CEvent::WaitFire},
	{"BOM", &CEvent::WaitBom},
	{"SWORD", &CEvent::WaitSword},
	{"ARROW", &CEvent::WaitArrow},
	{"OBJECT", &CEvent::WaitObject},
};

TaskFunc FindKind(const char* pKind)
{
	for (const EventKind& k : KINDS)
		if (ScrIsWord(pKind, k.pWord)) return k.pState;
	return nullptr;
}

CEvent* Record(TCB* pTcb)
{
	return static_cast<CEvent*>(pTcb->pWork);
}

void ChangeState(TCB* pTcb, TaskFunc pState)
{
	pTcb->pPool->ChangeTask(pTcb, pState);
}

}  // namespace

const char* EventKindWord(size_t n)
{
	return ScrRowWord(KINDS, n);
}

void CEvent::Create(const char* pKind, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char* pLabel,
	int nOption)
{
	const TaskFunc pFirst = FindKind(pKind);
	if (!pFirst) {
		GOS_ASSERT(0);
		return;
	}
	TCB* pTcb = CreateWorkTask<CEvent>(pFirst, GOS_VERIFY(sizeof(CEvent)<GOS.GetContext()->GetTcbWorkSize()));
	if (!pTcb) return;
	CEvent* p = Record(pTcb);
	p->nFlags = nOption;
	if (pLabel) CopyText(p->szLabel, sizeof(p->szLabel), pLabel);
	// x2 and y2 are edges, not the last pixel: 16 to 48 is 32 wide.
	const float w = (float)(x2 - x1), h = (float)(y2 - y1);
	CHitArea::Init(&p->cHitArea, x1, y1, w, h, 0);
	CHitArea::Register(&p->cHitArea, HITGROUP_NEUTRAL);
	CreateOutline(&p->cBox, x1, y1, w, h);
}

bool CEvent::IsAttackedBy(uint32_t nKind) const
{
	return (cHitArea.nHit & HitFrom(HITGROUP_ATTACK)) && (cHitArea.nKindRecv & nKind);
}

void CEvent::RunLabel() const
{
	if (szLabel[0]) StartEvent(szLabel);
}

void CEvent::Fire(TCB* pTcb)
{
	// The label lies in the task's work area, so it must be used before Release kills the task.
	RunLabel();
	Release(pTcb);
}

void CEvent::Release(TCB* pTcb)
{
	cBox.Release();
	CHitArea::Unregister(&cHitArea);
	pTcb->pPool->KillTask(pTcb);
}

void CEvent::WaitPc(TCB* pTcb)
{
	CEvent* p = Record(pTcb);
	// This tests nHitNew because with nHit a repeating trigger would run its label on every turn
	// the hero stays inside.
	if (!(p->cHitArea.nHitNew & HitFrom(HITGROUP_PLAYER))) return;
	if (p->nFlags & EVENT_REPEAT) p->RunLabel();
	else p->Fire(pTcb);
}

void CEvent::WaitFire(TCB* pTcb)
{
	CEvent* p = Record(pTcb);
	if (!p->IsAttackedBy(HITKIND_FIRE)) return;
	p->nCount = 0;
	ChangeState(pTcb, &WaitFireGone);
}

// With fire seen on turns 1 to 3 and none after, this state moves on in turn 4 and FireDone runs
// the label in turn 5.
void CEvent::WaitFireGone(TCB* pTcb)
{
	CEvent* p = Record(pTcb);
	++p->nCount;
	if (p->cHitArea.nKindRecv & HITKIND_FIRE) return;
	ChangeState(pTcb, &FireDone);
}

void CEvent::FireDone(TCB* pTcb)
{
	CEvent* p = Record(pTcb);
	if (!p->IsAttackedBy(HITKIND_FIRE)) p->Fire(pTcb);
}

void CEvent::WaitBom(TCB* pTcb)
{
	CEvent* p = Record(pTcb);
	if (p->IsAttackedBy(HITKIND_EXPLOSION)) p->Fire(pTcb);
}

void CEvent::WaitSword(TCB* pTcb)
{
	if (Record(pTcb)->IsAttackedBy(HITKIND_SWORD)) ChangeState(pTcb, &SwordDone);
}

void CEvent::SwordDone(TCB* pTcb)
{
	CEvent* p = Record(pTcb);
	if (!p->IsAttackedBy(HITKIND_SWORD)) p->Fire(pTcb);
}

void CEvent::WaitArrow(TCB* pTcb)
{
	CEvent* p = Record(pTcb);
	if (p->IsAttackedBy(HITKIND_ARROW)) p->Fire(pTcb);
}

void CEvent::WaitObject(TCB* pTcb)
{
	CEvent* p = Record(pTcb);
	// The contact comes from the tagged group here, so IsAttackedBy, which wants the attack group,
	// does not serve.
	if ((p->cHitArea.nHit & HitFrom(HITGROUP_TAGGED)) && (p->cHitArea.nKindRecv & HITKIND_THROWN)) p->Fire(pTcb);
}
