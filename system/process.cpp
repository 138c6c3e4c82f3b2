/*
 * Keeps the tree of processes, each with a pool carved from its parent's, and the calls by which
 * tasks start, end, pause, hide and search them. StartProcess and KillProcess leave the tree
 * alone: they queue a request or set a mark, while ApplyRequests makes the queued children and
 * Destroy unlinks and frees a process. Control calls find their target through NamedProcess;
 * command and flag owners and event receivers are reached by walking from the global process. Both
 * walks take later siblings before earlier ones, and a parent before its children.
 */
#include "system/process.h"

#include <cstring>
#include <new>

#include "system/gos.h"
#include "system/gosassert.h"
#include "system/util/dbgprintf.h"
#include "system/util/textcopy.h"

namespace {

// Advances even when the new pool then fails to initialise, so the next process does not get a
// number already used.
uint32_t gnProcessCreations = 0;

void CopyName(char* pDest, const char* pName)
{
	CopyText(pDest, PROCESS_NAME_SZ, pName);
}

// The process a control call names: the current one for its own name or none.
CProcess* NamedProcess(const char* pName)
{
	CProcess* pCurrent = GOS.GetContext();
	if (!pName) return pCurrent;
	char name[PROCESS_NAME_SZ];
	// Stored names went through the same copy, so an overlong name is compared in the form it was
	// stored in. The current process wins over another of the same name.
	CopyName(name, pName);
	if (pCurrent && std::strcmp(pCurrent->name, name) == 0) return pCurrent;
	return CProcess::FindProcess(name);
}

}  // namespace

CProcess::CProcess()
	: Mcb1Buff(nullptr), name{}, nFlags(0), nPauseCauses(0), nSleep(0), pHooks(nullptr), pParent(nullptr),
	  pFirstChild(nullptr), pPrevSibling(nullptr), pNextSibling(nullptr), pCreateRequests(nullptr),
	  bKillRequested(false), nSerial(0)
{
}

bool CProcess::Init(CMcb* pParentMcb, const ProcessParam& param)
{
	// A process that still holds a pool is refused: a second block would overwrite the only
	// pointer to the first.
	if (!GOS_VERIFY(NULL==Mcb1Buff)) return false;
	CopyName(name, param.pName);
	nFlags = param.nFlags;
	nPauseCauses = (nFlags & PROCESS_PAUSE) ? PAUSE_PLAIN : 0;
	nSleep = 0;
	pHooks = param.pHooks;
	Mcb1Buff = pParentMcb->Alloc(param.nPoolBytes);
	if (!Mcb1Buff) return false;
	char* pStart = static_cast<char*>(Mcb1Buff);
	const uint32_t n = gnProcessCreations++;
	nSerial = n;
	cMcb.Init(pStart, pStart + param.nPoolBytes, n, n + 1, n + 2, n + 3);
	// Clearing the pointer keeps the rule that a non-null Mcb1Buff means a usable pool; Destroy
	// and the searches from the root rely on it.
	if (!cMcb.IsInit()) {
		pParentMcb->Free(Mcb1Buff);
		Mcb1Buff = nullptr;
		return false;
	}
	// Both pools are carved from cMcb, so it has to be set up first. A first task that cannot be
	// created does not fail the process.
	cTaskPool.Init(param.nTcbCount, param.nTcbWorkSize, &cMcb);
	TCB* pFirst = cTaskPool.CreateTask(nullptr, param.pFunc, param.nLevel);
	if (pFirst) pFirst->pUser = param.pUser;
	cSpriteMgr.Init(param.nSpriteCount, param.nSpriteWorkSize, &cMcb);
	return true;
}

bool CProcess::RequestCreate(const ProcessParam& param)
{
	void* pMem = cMcb.Alloc(sizeof(ProcessCreateRequest));
	if (!pMem) {
		DbgPrintf("%s : プロセス %s の作成要求を置く領域がありません\n", name, param.pName ? param.pName : "");
		return false;
	}
	ProcessCreateRequest* pReq = new (pMem) ProcessCreateRequest;
	CopyName(pReq->name, param.pName);
	// This also copies the caller's name pointer, so pName is redirected afterwards; the caller's
	// string need not outlive the call.
	pReq->param = param;
	pReq->param.pName = pReq->name;
	// New requests go in front. A, B, C are listed as C, B, A and appended as siblings in that
	// order; walks start at the last sibling and so visit A, B, C.
	pReq->pNext = pCreateRequests;
	pCreateRequests = pReq;
	return true;
}

void CProcess::ApplyRequests()
{
	for (ProcessCreateRequest* pReq = pCreateRequests; pReq;) {
		ProcessCreateRequest* pNext = pReq->pNext;
		// The child's name is read out of the request, so the request is freed only afterwards and
		// the pool must hold both at once. A child that cannot be made is dropped with its
		// request.
		CreateChild(pReq->param);
		cMcb.Free(pReq);
		pReq = pNext;
	}
	pCreateRequests = nullptr;
}

CProcess* CProcess::CreateChild(const ProcessParam& param)
{
	void* pMem = cMcb.Alloc(sizeof(CProcess));
	if (!pMem) return nullptr;
	CProcess* pChild = new (pMem) CProcess;
	// The child is linked only after Init succeeds, so no walk meets a half-made process.
	if (!pChild->Init(&cMcb, param)) {
		pChild->~CProcess();
		cMcb.Free(pMem);
		return nullptr;
	}
	pChild->pParent = this;
	AppendChild(pChild);
	return pChild;
}

void CProcess::AppendChild(CProcess* pChild)
{
	pChild->pNextSibling = nullptr;
	if (!pFirstChild) {
		pChild->pPrevSibling = nullptr;
		pFirstChild = pChild;
		return;
	}
	CProcess* pLast = pFirstChild;
	while (pLast->pNextSibling) pLast = pLast->pNextSibling;
	pLast->pNextSibling = pChild;
	pChild->pPrevSibling = pLast;
}

void CProcess::Unlink()
{
	if (pParent->pFirstChild == this) pParent->pFirstChild = pNextSibling;
	if (pPrevSibling) pPrevSibling->pNextSibling = pNextSibling;
	if (pNextSibling) pNextSibling->pPrevSibling = pPrevSibling;
	pPrevSibling = pNextSibling = nullptr;
}

void CProcess::Destroy()
{
	if (!GOS_VERIFY(Mcb1Buff)) return;
	if (!GOS_VERIFY(pParent)) return;
	// The parent is kept in a local because pParent cannot be read once the destructor has run.
	// Children made by CreateChild lie inside this process's pool, so their memory goes back with
	// that one block.
	CProcess* pOwner = pParent;
	Unlink();
	pOwner->cMcb.Free(Mcb1Buff);
	Mcb1Buff = nullptr;
	this->~CProcess();
	pOwner->cMcb.Free(this);
}

int CProcess::Walk(ProcessVisitor pVisitor, void* pArg)
{
	// Siblings come first because the visitor may destroy this process, which clears its links and
	// frees the object.
	if (pNextSibling) pNextSibling->Walk(pVisitor, pArg);
	// A visitor that ends this process returns 0, so nothing of it is read after.
	if (pVisitor(this, pArg) && pFirstChild) pFirstChild->Walk(pVisitor, pArg);
	return 1;
}

int CProcess::WalkUntil(ProcessVisitor pVisitor, void* pArg)
{
	// A 0 is passed up through every level, so one refusal ends the whole walk; in Walk it only
	// skips the children of the process visited.
	if (pNextSibling && !pNextSibling->WalkUntil(pVisitor, pArg)) return 0;
	if (!pVisitor(this, pArg)) return 0;
	if (pFirstChild && !pFirstChild->WalkUntil(pVisitor, pArg)) return 0;
	return 1;
}

namespace {

struct FindArg {
	const char* pName;
	CProcess* pFound;
};

int MatchName(CProcess* pProcess, void* pArg)
{
	FindArg* pFind = static_cast<FindArg*>(pArg);
	if (std::strcmp(pProcess->name, pFind->pName) != 0) return 1;
	pFind->pFound = pProcess;
	return 0;
}

// The first live process in walk order that the predicate accepts, or null.
template <class Pred>
CProcess* FirstProcessWhere(Pred pred)
{
	struct Arg {
		Pred* pPred;
		CProcess* pFound;
	} arg{&pred, nullptr};
	CProcess* pGlobal = GosGetGlobal();
	if (!pGlobal->Mcb1Buff) return nullptr;
	pGlobal->WalkUntil(
		[](CProcess* pProcess, void* pArg) {
			Arg* pWalk = static_cast<Arg*>(pArg);
			if (!(*pWalk->pPred)(pProcess)) return 1;
			pWalk->pFound = pProcess;
			return 0;
		},
		&arg);
	return arg.pFound;
}

// Asks one process's finder, with that process current; the first answer ends the walk.
template <class TQuery, auto FINDER, auto INPUT>
int AskOwner(CProcess* pProcess, void* pArg)
{
	TQuery* pQuery = static_cast<TQuery*>(pArg);
	// A process without the hook, or whose hook answers null, lets the search go on to the next
	// one.
	if (!pProcess->pHooks || !(pProcess->pHooks->*FINDER)) return 1;
	CContextScope scope(pProcess);
	pQuery->pAnswer = (pProcess->pHooks->*FINDER)(pQuery->*INPUT);
	if (!pQuery->pAnswer) return 1;
	pQuery->pOwner = pProcess;
	return 0;
}

// FINDER selects the hook and INPUT the query field handed to it, so commands and flags share one
// search.
template <class TQuery, auto FINDER, auto INPUT>
int FindOwner(TQuery* pQuery)
{
	pQuery->pAnswer = nullptr;
	pQuery->pOwner = nullptr;
	GosGetGlobal()->WalkUntil(&AskOwner<TQuery, FINDER, INPUT>, pQuery);
	return pQuery->pAnswer != nullptr;
}

struct EventArg {
	CSpellField* pField;
	int nEvent;
	void* pData;
};

int DeliverEvent(CProcess* pProcess, void* pArg)
{
	EventArg* pEvent = static_cast<EventArg*>(pArg);
	// A paused or sleeping process misses the event for good, but returning 1 still lets the walk
	// reach its children.
	if (pProcess->IsPaused() || pProcess->nSleep != 0) return 1;
	if (!pProcess->pHooks || !pProcess->pHooks->pReceive) return 1;
	CContextScope scope(pProcess);
	pProcess->pHooks->pReceive(pEvent->pField, pEvent->nEvent, pEvent->pData);
	return 1;
}

}  // namespace

ProcessRef MakeProcessRef(CProcess* pProcess)
{
	return ProcessRef{pProcess, pProcess ? pProcess->nSerial : 0};
}

CProcess* ResolveProcessRef(const ProcessRef& ref)
{
	if (!ref.pProcess) return nullptr;
	// The remembered pointer is only compared, never followed, since its memory may be gone; the
	// serial is read from the live process found at that address.
	return FirstProcessWhere([&ref](CProcess* p) { return p == ref.pProcess && p->nSerial == ref.nSerial; });
}

CProcess* FindPoolOwner(const CMcb* pMcb)
{
	return FirstProcessWhere([pMcb](CProcess* p) { return &p->cMcb == pMcb; });
}

CProcess* CProcess::FindProcess(const char* pName)
{
	CProcess* pGlobal = GosGetGlobal();
	if (!pName || !pGlobal || !pGlobal->Mcb1Buff) return nullptr;
	char name[PROCESS_NAME_SZ];
	CopyName(name, pName);
	FindArg find{name, nullptr};
	// Walk does not stop at a match, so with duplicate names the last one visited is returned: of
	// two siblings, the one linked earlier.
	pGlobal->Walk(&MatchName, &find);
	return find.pFound;
}

int FindCommandOwner(CommandQuery* pQuery)
{
	return FindOwner<CommandQuery, &CProcessHooks::pFindCommand, &CommandQuery::pCmd>(pQuery);
}

int FindFlagOwner(FlagQuery* pQuery)
{
	return FindOwner<FlagQuery, &CProcessHooks::pFindFlag, &FlagQuery::pName>(pQuery);
}

void BroadcastEvent(CSpellField* pField, int nEvent, void* pData)
{
	EventArg event{pField, nEvent, pData};
	GosGetGlobal()->WalkUntil(&DeliverEvent, &event);
}

bool StartProcess(const char* pName, uint32_t nPoolBytes, uint16_t nTcbCount, uint16_t nTcbWorkSize,
	uint16_t nSpriteCount, uint16_t nSpriteWorkSize, const CProcessHooks* pHooks, TaskFunc pFunc,
	int nLevel, void* pUser, uint32_t nFlags)
{
	const ProcessParam param{pName, nPoolBytes, nTcbCount, nTcbWorkSize, nSpriteCount, nSpriteWorkSize,
		pHooks, pFunc, nLevel, pUser, nFlags};
	return GOS.GetContext()->RequestCreate(param);
}

void KillProcess(const char* pName, int32_t nEndCode)
{
	// Null would mean the current process to NamedProcess, so it is turned away here; ending
	// oneself takes one's own name.
	if (!pName) return;
	CProcess* pProcess = NamedProcess(pName);
	if (!pProcess) return;
	// The root has no parent to give its memory back to, so it can be neither killed nor paused.
	if (!GOS_VERIFY(pProcess->pParent)) return;
	pProcess->RequestKill();
	if (pProcess == GOS.GetContext()) pProcess->cTaskPool.RequestStop(nEndCode);
}

void PauseProcess(const char* pName, uint32_t nCause)
{
	CProcess* pProcess = NamedProcess(pName);
	if (!pProcess) {
		GOS_ASSERT(0);
		return;
	}
	if (!GOS_VERIFY(pProcess->pParent)) return;
	// With PAUSE_PLAIN and PAUSE_EVENT held the causes are 3; ending the plain one leaves 2 and
	// the process stays paused, and ending the event gives 0, which lets ResumeProcess clear the
	// flag.
	pProcess->nPauseCauses |= nCause;
	pProcess->nFlags |= PROCESS_PAUSE;
	if (pProcess == GOS.GetContext()) pProcess->cTaskPool.RequestStop(0);
}

void ResumeProcess(const char* pName, uint32_t nCause)
{
	if (!pName) return;
	CProcess* pProcess = NamedProcess(pName);
	if (!pProcess) return;
	pProcess->nPauseCauses &= ~nCause;
	if (pProcess->nPauseCauses == 0) pProcess->nFlags &= ~PROCESS_PAUSE;
}

int IsProcessPaused(const char* pName)
{
	CProcess* pProcess = NamedProcess(pName);
	return pProcess && pProcess->IsPaused() ? 1 : 0;
}

void HideProcess(const char* pName)
{
	CProcess* pProcess = NamedProcess(pName);
	if (!pProcess) {
		// Hiding a process that does not exist is reported, whereas ShowProcess passes over it
		// silently.
		GOS_ASSERT(0);
		return;
	}
	pProcess->nFlags |= PROCESS_HIDE;
}

void ShowProcess(const char* pName)
{
	if (CProcess* pProcess = NamedProcess(pName)) pProcess->nFlags &= ~PROCESS_HIDE;
}

void SetProcessSleep(const char* pName, uint16_t nCount)
{
	CProcess* pProcess = NamedProcess(pName);
	if (!pProcess) return;
	pProcess->nSleep = nCount;
	// A process putting itself to sleep also asks its own task pool to stop, even with a count of
	// 0.
	if (pProcess == GOS.GetContext()) pProcess->cTaskPool.RequestStop(0);
}

TCB* AddProcessTask(const char* pName, TaskFunc pFunc, int nLevel)
{
	// Unlike the pause and hide calls, a null name is refused here; CreateTask serves the current
	// process.
	CProcess* pProcess = pName ? NamedProcess(pName) : nullptr;
	if (!GOS_VERIFY(pProcess)) return nullptr;
	return pProcess->cTaskPool.CreateTask(nullptr, pFunc, nLevel);
}

TCB* CreateTask(TaskFunc pFunc, int nLevel)
{
	return GOS.GetContext()->cTaskPool.CreateTask(nullptr, pFunc, nLevel);
}
