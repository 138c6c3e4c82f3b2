#pragma once

#include "scene/game/enemies/mons.h"
#include "scene/game/objects/solidobject.h"
#include "system/task/task.h"

// Enemies whose record outgrows a task's work area keep it in a block of the
// current process's pool, held in the task's user pointer (T derives from
// CPoolRecord), and give the block back in their death routine.

static_assert(SOLIDOBJ_TASK_LEVEL == MONS_TASK_LEVEL, "record tasks run at the enemies' level");

// The task at the enemies' level running the first step, and its record;
// null, with nothing left, when the task pool or the memory pool is full.
template <class T>
T* CreateMonsBlock(TaskFunc pFirstStep, TCB** ppTcb)
{
	TCB* pTcb = CreateRecordTask<T>(pFirstStep);
	if (!pTcb) return nullptr;
	*ppTcb = pTcb;
	return static_cast<T*>(pTcb->pUser);
}

template <class T>
T* MonsBlock(TCB* pTcb)
{
	return static_cast<T*>(pTcb->pUser);
}
