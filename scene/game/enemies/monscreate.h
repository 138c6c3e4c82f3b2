#pragma once

#include <new>

#include "scene/game/enemies/mons.h"
#include "system/gos.h"
#include "system/gosassert.h"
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

// The current process has more than nReserve tasks and more than nReserve
// sprites free: a shooter that may outgrow the pools makes a shot only then.
bool HasMonsRoom(int nReserve);

class CMapQuad;

// HP, position and label from the row and the line; the body at (x, y)
// showing frame 0 (drawn lower by the row), the shadow (if the row has one)
// at (x, y), the hit area at (x, y) plus its offset (less the body's draw
// offset), registered in the row's group. False, with the sprites released
// and the task ended, when the sprite pool runs out.
bool CreateMonsParts(TCB* pTcb, CMons& m, const MonsKind& k, float x, float y, const char* pLabel);
// The task, its record and its parts: the record, or null when any could not
// be had (nothing left). *ppTcb, when asked for, gets the task.
template <class T>
T* CreateMons(TaskFunc pFirstStep, const MonsKind& k, float x, float y, const char* pLabel, TCB** ppTcb = nullptr)
{
	TCB* pTcb = nullptr;
	T* p = CreateMonsTask<T>(pFirstStep, &pTcb);
	if (!p || !CreateMonsParts(pTcb, *p, k, x, y, pLabel)) return nullptr;
	if (ppTcb) *ppTcb = pTcb;
	return p;
}
// What CreateMonsParts made let go: the hit area out of its group, the body
// and the shadow released.
void ReleaseMonsParts(CMons& m);
// A kind made in this frame taken back: its parts let go and its task ended.
void AbandonMons(TCB* pTcb, CMons& m);

// A kind's body drawn flat as a quad of the picture (FLAT_QUAD_DEPTH) in the
// body's layer, its corners a half red, the hurt flash its tint shows
// (SetMonsSpriteTint); null when the sprite pool is empty.
CMapQuad* CreateMonsQuad(uint8_t nBank, const uint16_t (&aU)[4], const uint16_t (&aV)[4]);
