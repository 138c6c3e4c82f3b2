#pragma once

#include <cstddef>

#include "system/process.h"
#include "system/task/task.h"

// A record built in a block of the current process's pool: new gives null
// when the pool has no room, delete gives the block back to that pool.
struct CPoolRecord {
	static void* operator new(size_t nBytes) noexcept;
	static void operator delete(void* p);
};

// A task at the level whose pUser is a new record T of the current
// process's pool; null, and no task left, when either has no room.
template <class T>
TCB* CreateRecordTask(TaskFunc pFirst, int nLevel)
{
	TCB* pTcb = CreateTask(pFirst, nLevel);
	if (!pTcb) return nullptr;
	pTcb->pUser = new T();
	if (!pTcb->pUser) {
		pTcb->pPool->KillTask(pTcb);
		return nullptr;
	}
	return pTcb;
}
