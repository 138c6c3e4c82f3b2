#pragma once

#include "scene/game/enemies/mons.h"
#include "scene/game/enemies/monscreate.h"
#include "system/memory/poolrecord.h"
#include "system/processsize.h"

// Kinds whose record lives in a block of the current process's pool (the
// record derives from CPoolRecord), held in the user pointer of the enemy's
// task, and of its second task when it has one. The block goes back only
// once both tasks have ended, so neither can read it after.

template <class T>
T* MonsBlock(TCB* pTcb)
{
	return static_cast<T*>(pTcb->pUser);
}

// The task running the first step, with a new record in its block; null,
// nothing left, when either could not be had.
template <class T>
T* CreateMonsBlockTask(TaskFunc pFirstStep, TCB** ppTcb)
{
	static_assert(PoolBlockBytes(sizeof(T)) <= P_MONS_SIZE.nRoomBytes, "the record's block fits P_MONS's room");
	TCB* pTcb = CreateRecordTask<T>(pFirstStep, MONS_TASK_LEVEL);
	if (!pTcb) return nullptr;
	*ppTcb = pTcb;
	return MonsBlock<T>(pTcb);
}

// The same with the parts (CreateMonsParts): the record, or null when any
// could not be had (nothing left, the block back too). *ppTcb, when asked
// for, gets the task.
template <class T>
T* CreateMonsBlock(TaskFunc pFirstStep, const MonsKind& k, float x, float y, const char* pLabel, TCB** ppTcb = nullptr)
{
	TCB* pTcb = nullptr;
	T* p = CreateMonsBlockTask<T>(pFirstStep, &pTcb);
	if (!p) return nullptr;
	if (!CreateMonsParts(pTcb, *p, k, x, y, pLabel)) {
		delete p;
		return nullptr;
	}
	if (ppTcb) *ppTcb = pTcb;
	return p;
}

// A second task of the enemy at its level, sharing its block; null when the task pool is full.
TCB* CreateMonsPartTask(TCB* pTcb, TaskFunc pStep);

// The enemy's end: its task and its second one (if any) end, then the block goes back.
template <class T>
void EndMonsBlock(TCB* pTcb, TCB* pPart, T* p)
{
	if (pPart) pPart->pPool->KillTask(pPart);
	pTcb->pPool->KillTask(pTcb);
	delete p;
}

// A kind made in this frame taken back (AbandonMons), then its block.
template <class T>
void AbandonMonsBlock(TCB* pTcb, T* p)
{
	AbandonMons(pTcb, *p);
	delete p;
}
