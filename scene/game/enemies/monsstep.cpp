/*
 * Building blocks that the enemies' states call each frame to change state, animate, aim, move and
 * test walls. The row, MonsKind, supplies sizes, offsets and optional routines, and the record,
 * CMons, holds what changes. Moving alters only the ground point fX, fY; the sprite and hit area
 * follow when a Place function is called, so a state moves first and places afterwards.
 */
#include "scene/game/enemies/monsstep.h"

#include "scene/game/map/direction.h"
#include "system/gamedata/appwork.h"
#include "system/random.h"
#include "system/sprite/sprite.h"
#include "system/task/task.h"

void ChangeMonsState(TCB* pTcb, TaskFunc pState)
{
	pTcb->pPool->ChangeTask(pTcb, pState);
}

void ResumeMonsState(TCB* pTcb, CMons& m, const MonsKind& k, TaskFunc pState)
{
	if (k.bResumeAfresh)
		RestartMonsState(pTcb, m, pState);
	else
		ChangeMonsState(pTcb, pState);
}

void ShowMonsFrame(CMons& m, const MonsKind& k)
{
	// With cells by facing, the table holds nFrames cells for each direction in turn: direction 2,
	// 2 frames and frame 1 give cell 5. nDir must then be a real direction, as DIR_NONE would
	// index before the table.
	ShowFrame(&m.pBody->cPrm, k.pCells[(k.bCellsByFacing ? m.nDir * k.nFrames : 0) + m.nFrame]);
}

void AdvanceMonsFrame(CMons& m, const MonsKind& k)
{
	m.nFrame = (m.nFrame + 1) % k.nFrames;
	ShowMonsFrame(m, k);
}

void AnimateMons(CMons& m, const MonsKind& k, int16_t nPeriod)
{
	if (IsMonsTick(m.nCount, nPeriod)) m.nFrame = (m.nFrame + 1) % k.nFrames;
	ShowMonsFrame(m, k);
}

void SetMonsTint(CMons& m, bool bOn)
{
	SetMonsSpriteTint(m.pBody, bOn);
}

void SetMonsFlash(CMons& m, const MonsKind& k, bool bOn)
{
	if (k.pTint) k.pTint(m, bOn);
	else SetMonsTint(m, bOn);
}

void PlaceMonsBody(CMons& m, const MonsKind& k, int16_t x, int16_t y)
{
	m.pBody->cPrm.x = x;
	m.pBody->cPrm.y = y;
	m.cHitArea.x = x + k.fAreaDx;
	m.cHitArea.y = y + k.fAreaDy;
}

void PlaceMonsAtPoint(CMons& m, const MonsKind& k)
{
	PlaceMonsBody(m, k, (int16_t)m.fX, (int16_t)m.fY);
}

void PlaceMonsShadow(CMons& m, int16_t x, int16_t y)
{
	m.pShadow->cPrm.x = x;
	m.pShadow->cPrm.y = y;
}

int32_t AimByRandomAxis(float x, float y)
{
	// Equal coordinates fall to left or up, since only a player strictly beyond the point gives
	// right or down.
	if (GetRandom() % 2 == 1) return (float)gAPPWORK.PlayerX > x ? DIRVEC_R : DIRVEC_L;
	return (float)gAPPWORK.PlayerY > y ? DIRVEC_D : DIRVEC_U;
}

int32_t FaceMonsInLine(int32_t x, int32_t y, int32_t nRowDy)
{
	const int32_t px = gAPPWORK.PlayerX, py = gAPPWORK.PlayerY;
	// With y 100, nRowDy 0 and the player at 104, the spans 100 to 108 and 96 to 104 overlap, so
	// the enemy looks left or right.
	if (IsSpanOverlap(y + nRowDy, MONS_LINE_SPAN, py - MONS_LINE_SPAN, MONS_LINE_SPAN))
		return px > x ? DIRVEC_R : DIRVEC_L;
	if (IsSpanOverlap(x + MONS_LINE_SPAN, MONS_LINE_SPAN, px - MONS_LINE_SPAN, MONS_LINE_SPAN))
		return py > y ? DIRVEC_D : DIRVEC_U;
	return DIR_NONE;
}

int32_t RandomMonsDir()
{
	return GetRandom() % 4;
}

bool IsMonsWallAt(const MonsKind& k, float x, float y)
{
	if (IsRectBlocked((int32_t)x + k.nWallDx, (int32_t)y + k.nWallDy, k.nWallW, k.nWallH)) return true;
	// The tag box starts at the point itself, without the nWallDx and nWallDy that shift the wall
	// box.
	return k.bTagsBlock && FindTagInRect(x, y, (float)k.nWallW, (float)k.nWallH);
}

bool IsMonsBoxBlocked(float x, float y, int32_t w, int32_t h)
{
	return IsRectBlocked((int32_t)x, (int32_t)y, w, h) != 0;
}

bool IsMonsKnockWallAt(const MonsKind& k, float x, float y)
{
	return k.pKnockWall ? k.pKnockWall(x, y) : IsMonsWallAt(k, x, y);
}

bool MoveMonsOrUndo(CMons& m, const MonsKind& k, float fStep)
{
	// The old point is kept whole, so a blocked step restores the exact fractions, which stepping
	// back in floats might not.
	const float x = m.fX, y = m.fY;
	StepInDir(&m.fX, &m.fY, m.nDir, fStep);
	if (!IsMonsWallAt(k, m.fX, m.fY)) return false;
	m.fX = x;
	m.fY = y;
	return true;
}

bool IsMonsOnScreen(const CMons& m)
{
	return !(m.cHitArea.nHit & HIT_OFFSCREEN);
}

bool IsMonsNearScreen(const CMons& m)
{
	return !(m.cHitArea.nHit & HIT_OFFSCREEN_FAR);
}

void ReleaseMonsSprites(CMons& m)
{
	ReleaseMapSprite(m.pBody);
	ReleaseMapSprite(m.pShadow);
	m.pBody = nullptr;
	m.pShadow = nullptr;
}
