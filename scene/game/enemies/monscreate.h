#pragma once

#include <new>

#include "scene/game/enemies/mons.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/memory/currentpool.h"
#include "system/memory/mcb.h"
#include "system/process.h"
#include "system/processsize.h"

// An enemy's birth in the current process: its task at level 3 running the
// first step, its record in the task's work area, then its body, shadow and
// hit area. A creator that gets null makes nothing: a full pool, or a record
// too large for the process's work areas (reported), leaves nothing behind.

// The task and its record, or null (the task, if any, ended). A kind may run at another level.
template <class T>
T* CreateMonsTask(TaskFunc pFirstStep, TCB** ppTcb, int nLevel = MONS_TASK_LEVEL)
{
	static_assert(sizeof(T) < P_MONS_SIZE.nTcbWorkSize, "the record fits a P_MONS task's work area");
	TCB* pTcb = CreateTask(pFirstStep, nLevel);
	if (!pTcb) return nullptr;
	if (!GOS_VERIFY(sizeof(T) < GOS.GetContext()->GetTcbWorkSize())) {
		pTcb->pPool->KillTask(pTcb);
		return nullptr;
	}
	*ppTcb = pTcb;
	return new (pTcb->pWork) T();
}

// The same for a record in a block of the current process's pool, held in
// the task's user pointer, for kinds that keep theirs there; null (the task
// ended) when the pool has no room. The kind's death gives the block back.
template <class T>
T* CreateMonsBlockTask(TaskFunc pFirstStep, TCB** ppTcb, int nLevel = MONS_TASK_LEVEL)
{
	TCB* pTcb = CreateTask(pFirstStep, nLevel);
	if (!pTcb) return nullptr;
	void* pBlock = GosPoolAlloc(sizeof(T), CurrentPool());
	if (!pBlock) {
		pTcb->pPool->KillTask(pTcb);
		return nullptr;
	}
	pTcb->pUser = pBlock;
	*ppTcb = pTcb;
	return new (pBlock) T();
}
// A block record's block back to the current process's pool; the task keeps no pointer to it.
void FreeMonsBlock(TCB* pTcb);

// HP, position and label from the row and the line; the body at (x, y)
// showing frame 0, the shadow (if the row has one) at (x, y), the hit area at (x, y) plus its
// offset, registered in the row's group. False, with the sprites released
// and the task ended, when the sprite pool runs out.
bool CreateMonsParts(TCB* pTcb, CMons& m, const MonsKind& k, float x, float y, const char* pLabel);
