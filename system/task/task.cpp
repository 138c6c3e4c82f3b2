/*
 * Runs tasks level by level from a fixed set of blocks. A created task waits in the new list until
 * the next Run puts it into its level, and a killed one stays linked until its level runs it once
 * more. The lists therefore keep their shape while a step function creates or kills tasks.
 */
#include "system/task/task.h"

#include "system/gosassert.h"
#include "system/memory/mcb.h"

namespace {
// An empty level points at itself, so linking and unlinking need no null tests.
void LinkSelf(TCB* pHead)
{
	pHead->pNext = pHead;
	pHead->pPrev = pHead;
}
}

CTaskPool::CTaskPool()
	: pTcbs_(nullptr), pFree_(nullptr), pNew_(nullptr), nStop_(0), nStopCode_(0),
	  nTcbCount_(0), nWorkSize_(0), nLive_(0), bRunning_(false)
{
	for (TCB& head : cLevels_) LinkSelf(&head);
}

void CTaskPool::Init(uint16_t nTcbCount, uint16_t nWorkSize, CMcb* pMcb)
{
	nWorkSize_ = nWorkSize;
	nTcbCount_ = 0;
	pFree_ = nullptr;
	pNew_ = nullptr;
	for (TCB& head : cLevels_) LinkSelf(&head);
	nStop_ = 0;
	nStopCode_ = 0;
	nLive_ = 0;
	pTcbs_ = static_cast<TCB*>(pMcb->Alloc(sizeof(TCB) * nTcbCount));
	if (!pTcbs_) return;
	TCB** ppTail = &pFree_;
	for (uint16_t i = 0; i < nTcbCount; ++i) {
		TCB* pTcb = &pTcbs_[i];
		*pTcb = TCB{};
		pTcb->pWork = pMcb->Alloc(nWorkSize);
		// The pool carries on with the blocks that did get a work area.
		if (!pTcb->pWork) break;
		pTcb->pPool = this;
		*ppTail = pTcb;
		ppTail = &pTcb->pPrev;
		++nTcbCount_;
	}
}

TCB* CTaskPool::CreateTcb(TCB* pParent, TaskFunc pFunc, int nLevel)
{
	if (!GOS_VERIFY(0<=nLevel && nLevel<TASK_LEVEL_MAX)) return nullptr;
	TCB* pTcb = pFree_;
	if (!GOS_VERIFY(pTcb)) return nullptr;
	pFree_ = pTcb->pPrev;
	pTcb->pPrev = pNew_;
	pNew_ = pTcb;
	// Holds the level's head until SpliceNewTasks, as pPrev already chains the new list.
	pTcb->pNext = &cLevels_[nLevel];
	pTcb->pParent = pParent;
	if (pParent) ++pParent->nChild;
	pTcb->nChild = 0;
	pTcb->pFunc = pFunc;
	pTcb->pPool = this;
	++nLive_;
	return pTcb;
}

TCB* CTaskPool::CreateTask(TCB* pParent, TaskFunc pFunc, int nLevel)
{
	return CreateTcb(pParent, pFunc, nLevel);
}

void CTaskPool::ChangeTask(TCB* pTcb, TaskFunc pFunc)
{
	pTcb->pFunc = pFunc;
}

void CTaskPool::KillTask(TCB* pTcb)
{
	pTcb->pFunc = &CTaskPool::EndTaskProc;
}

void CTaskPool::EndTaskProc(TCB* pTcb)
{
	CTaskPool* pPool = pTcb->pPool;
	if (pTcb->pParent) --pTcb->pParent->nChild;
	pTcb->pPrev->pNext = pTcb->pNext;
	pTcb->pNext->pPrev = pTcb->pPrev;
	// pNext is left as it was, because Run reads it after this returns to find the next task.
	pTcb->pPrev = pPool->pFree_;
	pPool->pFree_ = pTcb;
	--pPool->nLive_;
}

// The new list is newest first, and each task goes to its level's tail: A then B created for one
// level run as B, A.
void CTaskPool::SpliceNewTasks()
{
	TCB* pTcb = pNew_;
	pNew_ = nullptr;
	while (pTcb) {
		TCB* pNextNew = pTcb->pPrev;
		TCB* pHead = pTcb->pNext;
		pTcb->pPrev = pHead->pPrev;
		pTcb->pNext = pHead;
		pHead->pPrev->pNext = pTcb;
		pHead->pPrev = pTcb;
		pTcb = pNextNew;
	}
}

int CTaskPool::Run(int nLevel)
{
	if (!(0 <= nLevel && nLevel < TASK_LEVEL_MAX)) return 1;
	SpliceNewTasks();
	TCB* pHead = &cLevels_[nLevel];
	bRunning_ = true;
	for (TCB* pTcb = pHead->pNext; pTcb != pHead;) {
		TCB* pRun = pTcb;
		pRun->pFunc(pRun);
		pTcb = pRun->pNext;
		if (nStop_) {
			nStop_ = 0;
			bRunning_ = false;
			return 0;
		}
	}
	bRunning_ = false;
	return 1;
}

void CTaskPool::RequestStop(int32_t nCode)
{
	// A request kept from outside a pass would cut the next one after its first task.
	if (!bRunning_) return;
	nStop_ = 1;
	nStopCode_ = nCode;
}
