#pragma once

#include <cstdint>

#include "scene/framecell.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/hero/playershot.h"
#include "scene/game/map/hitarea.h"
#include "system/sprite/mat33.h"
#include "system/sprite/sprite.h"
#include "system/task/task.h"

class CMapSprite;

// What every monster shot shares: its sprite, the partners that end it and
// the walls it meets.

constexpr int MONSSHOT_LAYER = 8;

// The shield, and not a hard body that only touches, stopped the shot this frame.
bool IsShieldBlock(const CHitArea& a);
// The same, begun this frame.
bool IsNewShieldBlock(const CHitArea& a);
// The hero's body touched the shot.
bool IsHeroHit(const CHitArea& a);
// The hero's body touched it on the ground: an airborne hero lets a beam pass under.
bool IsGroundHeroHit(const CHitArea& a);
// A wall that stops flying things in the size x size square at (x, y): low walls do not.
bool IsShotWall(int16_t x, int16_t y, int32_t nSize);
// A door, block, statue or warp (a solid tag) among the tags.
bool IsSolidTag(const CHitTag* pTag);
// The first tag in the 2 x 2 box at the sprite's corner, or null.
CHitTag* FindShotTag(const CMapSprite* pSprite);

// The unit vector from (sx, sy) toward (tx, ty); (1, 0) when they are one point.
CVec2 AimShot(float tx, float ty, float sx, float sy);
// cPos moves fSpeed along cDir.
void AdvanceShot(CVec2* pPos, const CVec2& cDir, float fSpeed);

// The shot's sprite of the current process at (x, y), or null.
CMapSprite* CreateShotSprite(const FrameCell& cCell, int16_t x, int16_t y, uint32_t nFlags);
// Takes the area out of its group and gives the sprite back (a null one is skipped).
void ReleaseShot(CHitArea* pArea, CMapSprite* pSprite);

// An aimed shot's task and record: its sprite at (sx, sy), its direction
// toward (tx, ty), its count 0, its area of size x size at the sprite plus
// (d, d) among the enemy attacks. Null, nothing left, when the task or the
// sprite could not be had.
template <class T>
T* CreateAimedShot(TaskFunc pStep, const FrameCell& cCell, uint32_t nFlags, float tx, float ty, float sx, float sy,
	float fAreaD, float fAreaSz)
{
	TCB* pTcb = nullptr;
	T* p = CreateMonsTask<T>(pStep, &pTcb);
	if (!p) return nullptr;
	p->pSprite = CreateShotSprite(cCell, (int16_t)sx, (int16_t)sy, nFlags);
	if (!p->pSprite) {
		EndShotTask(pTcb);
		return nullptr;
	}
	p->cPos = CVec2(sx, sy);
	p->cDir = AimShot(tx, ty, sx, sy);
	p->nCount = 0;
	CHitArea::Init(&p->cHitArea, sx + fAreaD, sy + fAreaD, fAreaSz, fAreaSz, 0);
	CHitArea::Register(&p->cHitArea, HITGROUP_MONS_ATTACK);
	return p;
}

// One frame of an aimed shot: fSpeed along its direction, the sprite at the
// truncated position, the area at the sprite plus (d, d).
template <class T>
void MoveAimedShot(T* p, float fSpeed, float fAreaD)
{
	CMapSpritePrm& s = p->pSprite->cPrm;
	AdvanceShot(&p->cPos, p->cDir, fSpeed);
	s.x = (int16_t)p->cPos.x;
	s.y = (int16_t)p->cPos.y;
	p->cHitArea.x = s.x + fAreaD;
	p->cHitArea.y = s.y + fAreaD;
}

// The shot's release, and its task ends.
template <class T>
void EndShot(TCB* pTcb, T* p)
{
	p->Release();
	EndShotTask(pTcb);
}
