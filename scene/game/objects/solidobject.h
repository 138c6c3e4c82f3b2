#pragma once

#include <cstdint>
#include <new>

#include "scene/game/map/hitarea.h"
#include "system/memory/poolrecord.h"
#include "system/process.h"
#include "system/task/task.h"

struct CMapBox;

// What the field objects share: their records in the current process's pool,
// their state changes, their labels and how their moves meet the map.

constexpr int SOLIDOBJ_TASK_LEVEL = 3;
// The important item with which the hero pushes heavy boulders and statues.
constexpr int32_t ITEMBIT_POWER_GLOVE = 13;

// A task at the level whose work area holds a new record T; null, and no
// task left, when the record does not fit (bFits: the creator's own check,
// which reports the record by its name) or the task pool is full.
template <class T>
TCB* CreateWorkTask(TaskFunc pFirst, bool bFits, int nLevel = SOLIDOBJ_TASK_LEVEL)
{
	TCB* pTcb = bFits ? CreateTask(pFirst, nLevel) : nullptr;
	if (pTcb) new (pTcb->pWork) T();
	return pTcb;
}

// The task runs the state from its next turn. The tag's flags that the state
// before left unread are cleared, but for those of nKeep, so none of them
// acts in the new state.
void ChangeObjectState(TCB* pTcb, TaskFunc pState, CHitTag* pTag, uint32_t nKeep = 0);
// The event of the label made from the format and the name; none for an empty name.
void StartNamedEvent(const char* pFormat, const char* pName);

// An outline box on the rectangle, shown only with EDITVISIBLE.
void CreateOutline(CMapBox* pBox, float x, float y, float w, float h);
void SetOutline(CMapBox* pBox, const CHitArea& cArea);

// A hit area of group 5 with a tag of id 2 (named, or none); disabled on request.
void RegisterSolidArea(CHitArea* pArea, float x, float y, float w, float h, uint32_t nKind, const char* pName,
	bool bTagDisabled);
// Takes the area out of its group and gives its tag back.
void ReleaseSolidArea(CHitArea* pArea);

// The rectangle is off the map, or its pixels meet a wall chip.
bool IsMapWallInRect(int32_t x, int32_t y, int32_t w, int32_t h);
// A heavy object moving to (x, y): an enemy or another enabled tagged object
// in its w x h there, or a wall in the map rectangle.
bool IsHeavyMoveBlocked(float x, float y, float w, float h, const CHitArea* pSelf, int32_t mx, int32_t my,
	int32_t mw, int32_t mh);
// The MapB chip under the pixel is a pit.
bool IsPitAt(int32_t x, int32_t y);
