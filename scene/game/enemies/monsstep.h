#pragma once

#include <cstdint>

#include "scene/game/enemies/mons.h"

// The small steps every kind's states are made of.

// The task's step from the next frame on.
void ChangeMonsState(TCB* pTcb, TaskFunc pState);
// The same, the record's state counter starting again from 0.
template <class T>
void RestartMonsState(TCB* pTcb, T& m, TaskFunc pState)
{
	m.nCount = 0;
	ChangeMonsState(pTcb, pState);
}
// The state the frame's stun, knock-back or shell ends in, counting on or
// afresh by the row.
void ResumeMonsState(TCB* pTcb, CMons& m, const MonsKind& k, TaskFunc pState);
// The counter, after its increment, is a multiple of the period: the animation clock's tick.
inline bool IsMonsTick(int32_t nCount, int nPeriod)
{
	return nCount % nPeriod == 0;
}
// The body shows the row's cell of the record's frame (of its facing, by the row).
void ShowMonsFrame(CMons& m, const MonsKind& k);
// The next frame of the row's table, wrapping, shown.
void AdvanceMonsFrame(CMons& m, const MonsKind& k);
// The walking frame: the next frame when the counter is a multiple of the
// period, and the body shows its frame (of its facing, by the row) in every
// frame, so that a turn shows at once.
void AnimateMons(CMons& m, const MonsKind& k, int16_t nPeriod);
// The hurt flash: the body drawn tinted, or plain again.
void SetMonsTint(CMons& m, bool bOn);
// The same on another of the kind's drawables, a sprite or a quad.
template <class TSprite>
void SetMonsSpriteTint(TSprite* pSprite, bool bOn)
{
	SetSpriteFlag(pSprite, SPR_COLOR, bOn);
}
// The hurt flash of the kind: on every part by the row's tint, else on the body.
void SetMonsFlash(CMons& m, const MonsKind& k, bool bOn);

// A coordinate on the whole pixel the body takes from it: kinds whose
// position is their body's corner start there.
inline float MonsPixel(float f)
{
	return (float)(int16_t)(int32_t)f;
}

// The body's corner at (x, y) and the hit area at it plus the row's offset.
void PlaceMonsBody(CMons& m, const MonsKind& k, int16_t x, int16_t y);
void PlaceMonsShadow(CMons& m, int16_t x, int16_t y);
// The same with the body's corner on the ground point, for kinds whose place it is.
void PlaceMonsAtPoint(CMons& m, const MonsKind& k);

// One GetRandom picks the axis: odd, right when the player's x is beyond x,
// else left; even, down when the player's y is beyond y, else up.
int32_t AimByRandomAxis(float x, float y);
// The hero seen along the row or the column of the body's corner (x, y):
// the 8-pixel span from y + nRowDy, else the one from x + 8, overlaps the 8
// pixels above or left of the hero's point. The facing toward the hero
// along that line (the row first), or -1.
constexpr int32_t MONS_LINE_SPAN = 8;
int32_t FaceMonsInLine(int32_t x, int32_t y, int32_t nRowDy);
// A new 4-way direction, GetRandom modulo 4.
int32_t RandomMonsDir();
// The ground point moves fStep in the record's direction; when the row's wall
// box there is blocked it goes back and true is returned.
bool MoveMonsOrUndo(CMons& m, const MonsKind& k, float fStep);
// The row's wall box from the ground point is blocked, or (by the row) a
// tagged object stands in the box at the point.
bool IsMonsWallAt(const MonsKind& k, float x, float y);
// The row's knock-back wall, else its wall box, is blocked at the point.
bool IsMonsKnockWallAt(const MonsKind& k, float x, float y);
// The box of w x h at (x, y) meets a wall: the wall test of the kinds and
// the moves that have no row's wall box.
bool IsMonsBoxBlocked(float x, float y, int32_t w, int32_t h);
// The record's point moves to (x, y) unless the box of w x h there is
// blocked: then it stays and true is returned.
template <class T>
bool MoveMonsBoxOrUndo(T& m, float x, float y, int32_t w, int32_t h)
{
	if (IsMonsBoxBlocked(x, y, w, h)) return true;
	m.fX = x;
	m.fY = y;
	return false;
}

// The hit area lay inside the view in the last resolution.
bool IsMonsOnScreen(const CMons& m);
// It lay at most 100 pixels outside the view.
bool IsMonsNearScreen(const CMons& m);

// Unregisters and releases the body and the shadow; null ones are skipped.
void ReleaseMonsSprites(CMons& m);
