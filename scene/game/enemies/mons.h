#pragma once

#include <cstdint>

#include "scene/framecell.h"
#include "scene/game/enemies/damage.h"
#include "scene/game/enemies/monslabel.h"
#include "scene/game/map/hitarea.h"
#include "system/task/task.h"

class CMapSprite;

// The enemy frame: what every enemy kind's record holds, and the row of
// numbers that tells one kind from another. A kind's record derives from
// CMons and adds only what else changes while it lives; its numbers stay in
// its constant MonsKind row, which the frame's helpers read.

constexpr int MONS_TASK_LEVEL = 3;
constexpr int MONS_BODY_LAYER = 8;
constexpr int MONS_SHADOW_LAYER = 10;
constexpr uint32_t MONS_BODY_COLOUR = 0x80FFFFFF;  // the hurt flash's tint
constexpr uint8_t MONS_SHADOW_ALPHA = 128;
// Enemies aim at the hero's middle, this far over its ground point.
constexpr int32_t MONS_HERO_MIDDLE_DY = 12;

constexpr FrameCell MONS_SHADOW_SMALL = {1, 96, 40, 16, 8};
constexpr FrameCell MONS_SHADOW_LARGE = {1, 64, 40, 32, 8};
// An eye from shut to open, 8 x 8 each: the crab's and the god eye's, the
// demon mask's pupils and the snake eyes.
constexpr int MONS_EYE_FRAMES = 4;
constexpr FrameCell MONS_EYE_CELLS[MONS_EYE_FRAMES] = {
	{1, 128, 136, 8, 8},
	{1, 136, 136, 8, 8},
	{1, 144, 136, 8, 8},
	{1, 152, 136, 8, 8},
};

// Which hit tests a kind makes beside the damage of a player attack.
constexpr uint32_t MONSHIT_ARROW_KILLS = 0x1;      // an arrow kills whatever the HP
constexpr uint32_t MONSHIT_BOOMERANG_STUNS = 0x2;  // a boomerang stuns without damage
constexpr uint32_t MONSHIT_BOOMERANG_STATE = 0x4;  // a boomerang: the stun state at once, no timer, SE_KILL once
constexpr uint32_t MONSHIT_BOOMERANG_IGNORED = 0x8;  // a boomerang, alone or not, does nothing
constexpr uint32_t MONSHIT_FIRE_ONLY = 0x10;         // only fire hurts; any other attack clinks
constexpr uint32_t MONSHIT_NEWLY_HIT = 0x20;         // only a new contact is an attack
constexpr uint32_t MONSHIT_DEFEAT_SOUND = 0x40;      // it dies with SE_BOSS_HIT
constexpr uint32_t MONSHIT_DASH_HURTS = 0x80;        // a dashing shield's push hurts, as a blow

// The fields every kind has. Positions are the kind's ground point in map
// pixels; where the body and shadow hang from it is the kind's own.
struct CMons {
	CMapSprite* pBody = nullptr;
	CMapSprite* pShadow = nullptr;
	int32_t nDir = 0;    // 0 down, 1 up, 2 left, 3 right
	int32_t nFrame = 0;  // of the kind's frame-cell table
	int32_t nHp = 0;
	int32_t nStun = 0;   // frames of stun left
	int32_t nCount = 0;  // frames counted in the state; wide enough never to wrap
	float fX = 0, fY = 0;
	char szLabel[MONS_LABEL_SZ] = {};  // raised at death; empty for none
	CHitArea cHitArea;
};

// A kind's numbers and steps. A row names only what differs from these
// defaults: an enemy of the enemies' group, hurt by the common damage, with
// nothing else.
struct MonsKind {
	int32_t nHp = 0;
	// The hit area from the body sprite's corner, and its own attack kinds.
	float fAreaDx = 0, fAreaDy = 0, fAreaW = 0, fAreaH = 0;
	uint32_t nAreaKinds = 0;
	int32_t nAreaGroup = HITGROUP_MONS;
	uint32_t nHitRules = 0;  // MONSHIT_ bits
	int32_t nStunFrames = 0;  // a boomerang's stun timer
	// Knock-back: it ends when the counter passes the end; the counter steps
	// by the pace each frame, the push-back vector moves the kind shifted right by the shift.
	int16_t nKnockEnd = 0;
	int16_t nKnockPace = 0;
	int nKnockShift = 0;
	// The knock-back's wall test at the ground point; null: the wall box below.
	bool (*pKnockWall)(float x, float y) = nullptr;
	// The box at the ground point that walls stop.
	int32_t nWallW = 0, nWallH = 0;
	// The frame-cell table, indexed by frame, and its frames (of a facing, when by facing).
	const FrameCell* pCells = nullptr;
	int32_t nFrames = 0;
	const FrameCell* pShadowCell = nullptr;  // null for no shadow
	int32_t (*pDamage)(int32_t nHp, uint32_t nKinds) = &CalcMonsDamage;
	void (*pDrop)(int32_t x, int32_t y) = nullptr;  // null for none
	void (*pFragment)(int16_t x, int16_t y, float fVx, float fVy) = nullptr;  // of the death burst; null for none
	TaskFunc pWander = nullptr;  // the state a stun and a knock-back return to
	TaskFunc pStun = nullptr;
	TaskFunc pKnockBack = nullptr;
	void (*pDie)(TCB* pTcb) = nullptr;  // the kind's death routine

	// The wall box lies this far from the ground point; with bTagsBlock a
	// tagged object in the box at the point itself blocks too.
	int32_t nWallDx = 0, nWallDy = 0;
	bool bTagsBlock = false;
	// The table holds nFrames cells a facing, in the order of the 4-way directions.
	bool bCellsByFacing = false;
	// A knock-back frame advances the animation when the counter is a multiple of it.
	int16_t nKnockFramePeriod = 2;
	// The frame's stun, knock-back and shell end with the counter at 0, so
	// that the state they go on in starts afresh; else it counts on.
	bool bResumeAfresh = false;
	// The hurt flash on or off on every part of a kind drawn in several; null: on the body.
	void (*pTint)(CMons& m, bool bOn) = nullptr;
	// A puff of smoke follows the death's drop.
	bool bDeathPuff = false;
	// The body is drawn this much lower than its corner. The hit area follows
	// the corner at the row's offset, which holds it; it is made at the
	// corner plus the offset less it.
	int16_t nBodyOy = 0;
};

// The record in the task's work area.
template <class T>
T* MonsRecord(TCB* pTcb)
{
	return static_cast<T*>(pTcb->pWork);
}
