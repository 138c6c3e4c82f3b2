/*
 * Runs queued script labels as a task whose current function is its state. Idle takes the oldest
 * request and finds its label, run carries out lines until a command ends the script or asks to
 * wait, wait polls that command, and an error leaves the task dead. Request only fills the ring,
 * so a run begins when the idle state next gets its turn. Progress goes back through the request's
 * status byte.
 */
#include "system/script/asyncscript.h"

#include <cstring>

#include "system/gos.h"
#include "system/gosassert.h"
#include "system/process.h"
#include "system/util/textcopy.h"

CAsyncScript g_AsyncScript;

namespace {
CAsyncScript* Engine(TCB* pTcb)
{
	return static_cast<CAsyncScript*>(pTcb->pUser);
}

void ChangeState(TCB* pTcb, TaskFunc pFunc)
{
	pTcb->pPool->ChangeTask(pTcb, pFunc);
}
}

CAsyncScript::CAsyncScript()
	: bRunning_(0), cRequest_(), ExecScrQueue(), nTopExecScrQueue(0), nFreeExecScrQueue(0),
	  cProcess_{nullptr, 0}, pTcb_(nullptr)
{
}

// The dead state counts too, so Start can set a failed engine idle again in its old task.
bool CAsyncScript::IsEngineState(TaskFunc pFunc)
{
	return pFunc == &IdleProc || pFunc == &RunProc || pFunc == &WaitProc || pFunc == &DeadProc;
}

// The pool of a destroyed process is free memory: the process is looked up
// first, and only then is its task read.
bool CAsyncScript::HasLiveTask() const
{
	CProcess* pProcess = ResolveProcessRef(cProcess_);
	if (!pProcess) return false;
	// The TCB may serve another task by now, so its pool, user pointer and function must all still
	// be the engine's.
	return pTcb_->pPool == &pProcess->cTaskPool && pTcb_->pUser == this && IsEngineState(pTcb_->pFunc);
}

void CAsyncScript::Start()
{
	ClearNames();
	bRunning_ = 0;
	cRequest_ = ExecScrRequest();
	nTopExecScrQueue = 0;
	nFreeExecScrQueue = 0;
	if (HasLiveTask()) {
		ChangeState(pTcb_, &IdleProc);
	} else {
		cProcess_ = MakeProcessRef(GOS.GetContext());
		pTcb_ = CreateTask(&IdleProc, ASYNCSCRIPT_LEVEL);
		if (pTcb_) {
			pTcb_->pUser = this;
		} else {
			// With no task the reference stays empty, since HasLiveTask reads pTcb_ once the
			// process resolves.
			cProcess_ = ProcessRef{nullptr, 0};
		}
	}
	cScriptCore_.Reset();
}

// The buffer and the status byte are kept by pointer and used in later frames, so both must
// outlive the run.
int CAsyncScript::Request(const ScrTextBuff* pBuff, const char* pLabel, uint8_t* pStatus, int32_t nUser)
{
	if (!pBuff || !IsLabel(pLabel)) return 0;
	ExecScrRequest& cEntry = ExecScrQueue[nFreeExecScrQueue];
	cEntry.pBuff = pBuff;
	CopyText(cEntry.szLabel, sizeof(cEntry.szLabel), pLabel);
	cEntry.pStatus = pStatus;
	cEntry.nUser = nUser;
	const int32_t nFree = nFreeExecScrQueue;
	// One entry stays spare so that equal indices mean empty. With top 0 and free 9 the step gives
	// 0, which equals top, so the request is refused and free returns to 9.
	nFreeExecScrQueue = (nFreeExecScrQueue + 1) % EXECSCR_QUEUE_SIZE;
	if (!GOS_VERIFY(nTopExecScrQueue != nFreeExecScrQueue)) {
		// Full: the pending requests stay, this one is refused.
		nFreeExecScrQueue = nFree;
		if (pStatus) *pStatus = EXECSCR_ERROR;
		return 0;
	}
	if (pStatus) *pStatus = EXECSCR_QUEUED;
	return 1;
}

void CAsyncScript::Stop()
{
	cScriptCore_.Reset();
	bRunning_ = 0;
}

void CAsyncScript::SetStatus(uint8_t nStatus)
{
	if (cRequest_.pStatus) *cRequest_.pStatus = nStatus;
}

void CAsyncScript::Fail(TCB* pTcb)
{
	Stop();
	SetStatus(EXECSCR_ERROR);
	ChangeState(pTcb, &DeadProc);
}

int CAsyncScript::IsCommandWaiting()
{
	return cExecCmdPrm_.CmdDat.pCommand->IsWait();
}

void CAsyncScript::IdleProc(TCB* pTcb)
{
	CAsyncScript* p = Engine(pTcb);
	if (p->nTopExecScrQueue == p->nFreeExecScrQueue) return;
	// A copy, because the ring entry may be filled again as soon as the top index moves on.
	p->cRequest_ = p->ExecScrQueue[p->nTopExecScrQueue];
	p->SetStatus(EXECSCR_TAKEN);
	p->nTopExecScrQueue = (p->nTopExecScrQueue + 1) % EXECSCR_QUEUE_SIZE;
	p->cScriptCore_.Attach(p->cRequest_.pBuff);
	if (!p->cScriptCore_.JumpLabel(p->cRequest_.szLabel)) {
		p->Fail(pTcb);
		ReportLabelNotFound(p->cRequest_.pBuff, p->cRequest_.szLabel);
		GOS_ASSERT(0);
		return;
	}
	p->SetNames(p->cRequest_.pBuff, p->cRequest_.szLabel);
	p->bRunning_ = 1;
	ChangeState(pTcb, &RunProc);
}

void CAsyncScript::RunProc(TCB* pTcb)
{
	CAsyncScript* p = Engine(pTcb);
	p->BeginRun();
	for (;;) {
		// Running out of text is an error: a script has to finish through a command that sets
		// bEnd.
		if (!p->ReadCommand()) {
			GOS_ASSERT(!"ｽｸﾘﾌﾟﾄﾖﾐｺﾐｴﾗｰ");
			p->Fail(pTcb);
			return;
		}
		if (!p->CountLine()) {
			p->Fail(pTcb);
			GOS_ASSERT(0);
			return;
		}
		if (!p->DispatchCommand(p->cRequest_.nUser)) {
			p->Fail(pTcb);
			p->ReportSyntaxError();
			GOS_ASSERT(0);
			return;
		}
		if (p->cExecCmdPrm_.bEnd) {
			p->Stop();
			p->SetStatus(EXECSCR_ENDED);
			ChangeState(pTcb, &IdleProc);
			return;
		}
		// Dispatch returned nonzero, so pCommand is set and can be polled.
		if (p->IsCommandWaiting()) {
			ChangeState(pTcb, &WaitProc);
			return;
		}
	}
}

void CAsyncScript::WaitProc(TCB* pTcb)
{
	CAsyncScript* p = Engine(pTcb);
	if (!p->IsCommandWaiting()) ChangeState(pTcb, &RunProc);
}

void CAsyncScript::DeadProc(TCB*) {}
