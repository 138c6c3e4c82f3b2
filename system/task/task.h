#pragma once

#include <cstdint>
#include <new>

#include "system/gosassert.h"

class CMcb;
class CTaskPool;
struct TCB;

typedef void (*TaskFunc)(TCB* pTcb);

constexpr int TASK_LEVEL_MAX = 8;

// A task: a step function run once per frame at its level, with a work area.
struct TCB {
	TCB* pNext;         // next of its level; while new, the head of the level it joins
	TCB* pPrev;         // previous of its level; link of the free and new-task lists
	TaskFunc pFunc;
	CTaskPool* pPool;
	void* pUser;
	void* pWork;        // GetWorkSize() bytes, fixed for the life of the pool
	TCB* pParent;
	int32_t nChild;
};

// A process's tasks in eight levels, with a free list and the tasks created
// since the last run.
class CTaskPool {
public:
	CTaskPool();

	void Init(uint16_t nTcbCount, uint16_t nWorkSize, CMcb* pMcb);
	TCB* CreateTask(TCB* pParent, TaskFunc pFunc, int nLevel);
	void ChangeTask(TCB* pTcb, TaskFunc pFunc);
	void KillTask(TCB* pTcb);
	static void EndTaskProc(TCB* pTcb);

	// One pass of one level: 1 when it ran to its end, 0 when a stop request cut it.
	int Run(int nLevel);
	// A pass of the level would run nothing: no task in it and none new.
	bool IsIdleAt(int nLevel) const
	{
		return !pNew_ && (nLevel < 0 || nLevel >= TASK_LEVEL_MAX || cLevels_[nLevel].pNext == &cLevels_[nLevel]);
	}
	// Ends the pass under way after the task that asked; ignored while the pool is not running.
	void RequestStop(int32_t nCode);

	uint16_t GetWorkSize() const { return nWorkSize_; }
	uint16_t GetTcbCount() const { return nTcbCount_; }
	int32_t GetLiveCount() const { return nLive_; }
	int32_t GetStopCode() const { return nStopCode_; }

private:
	TCB* CreateTcb(TCB* pParent, TaskFunc pFunc, int nLevel);
	void SpliceNewTasks();

	TCB* pTcbs_;
	TCB* pFree_;
	TCB* pNew_;
	TCB cLevels_[TASK_LEVEL_MAX];
	int32_t nStop_;
	int32_t nStopCode_;
	uint16_t nTcbCount_;
	uint16_t nWorkSize_;
	int32_t nLive_;
	bool bRunning_;
};

// Builds a T in the task's work area once it is known to fit.
template <class T>
T* NewTaskWork(TCB* pTcb)
{
	const uint32_t sz = sizeof(T);
	const uint32_t wk = pTcb->pPool->GetWorkSize();
	if (!GOS_VERIFY(sz<=wk)) return nullptr;
	return new (pTcb->pWork) T();
}
