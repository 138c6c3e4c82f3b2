#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "scene/game/map/hitarea.h"
#include "system/process.h"
#include "system/sprite/mat33.h"
#include "system/task/task.h"

class CMapSprite;
class CMapQuad;
struct CMapBox;

// What the field objects share: their records in the current process's pool,
// their state changes, their labels and how their moves meet the map.

constexpr int SOLIDOBJ_TASK_LEVEL = 3;
// The important item with which the hero pushes heavy boulders and statues.
constexpr int32_t ITEMBIT_POWER_GLOVE = 13;

// A record built in a block of the current process's pool: new gives null
// when the pool has no room, delete gives the block back to that pool.
struct CPoolRecord {
	static void* operator new(size_t nBytes) noexcept;
	static void operator delete(void* p);
};

// A task at the objects' level whose pUser is a new record T of the current
// process's pool; null, and no task left, when either has no room.
template <class T>
TCB* CreateRecordTask(TaskFunc pFirst)
{
	TCB* pTcb = CreateTask(pFirst, SOLIDOBJ_TASK_LEVEL);
	if (!pTcb) return nullptr;
	pTcb->pUser = new T();
	if (!pTcb->pUser) {
		pTcb->pPool->KillTask(pTcb);
		return nullptr;
	}
	return pTcb;
}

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

// Releases drawables of the current process; null is skipped.
void ReleaseMapSprite(CMapSprite* pSprite);
void ReleaseMapQuad(CMapQuad* pQuad);
// The picture of a boulder (bank 2, 224, 112, 32 x 32, or the second row
// below it) on a quad of the current process in the layer; null when the
// sprite pool is empty.
CMapQuad* CreateBoulderQuad(bool bLowerRow, int nLayer);
// A boulder's corners about its middle, for PlaceQuadCorners.
extern const CVec2 BOULDER_CORNERS[4];
// The large half-transparent shadow (bank 1, 64, 40, 32 x 8) at (x, y) in
// layer 10 with the sprite flags beside alpha; null when the sprite pool is empty.
CMapSprite* CreateBoulderShadow(float x, float y, uint32_t nFlags);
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
// (x, y) moved by fStep in a 4-way direction; any other direction stays.
void StepInDir(float* pX, float* pY, int32_t nDir, float fStep);
// The sign a turn has in a 4-way direction: +1 down and right, -1 up and left, 0 none.
float DirTurnSign(int32_t nDir);
