#pragma once

#include <cstdint>

#include "scene/game/draw/box.h"
#include "scene/game/map/hitarea.h"

class CMapQuad;
class CMapSprite;
class CPlayer;
struct SpellMsg;
struct TCB;

// The hero's sword, made once by the hero in its process and never released.
// It swings when the hero sets state bit 0x2 (or 0x800 for the jump attack)
// and clears both when the swing is over; its hit area strikes (group 2,
// sword kind) from the swing's start to its ninth step. A swing ends with the
// slash trail, the beam at full life with the second sword, a ring on a wall
// ahead and cut grass. Only the blade quad is ever seen: the frame sprite
// carries the position, offset and size the hit area follows, and is hidden
// by the draw task (priority 7 in P_PLAYER2) after it has lent the blade its
// hidden bit. One sword exists: the level's frame table and the blade are the
// module's.
class CSword {
public:
	// In the current process; null, with nothing kept, when a pool is full.
	static CSword* Create(CPlayer* pPlayer);

	// States of the main task.
	static void Follow(TCB* pTcb);
	static void Hide(TCB* pTcb);
	static void Swing(TCB* pTcb);
	static void Hold(TCB* pTcb);
	static void Retract(TCB* pTcb);
	static void Spin(TCB* pTcb);
	static void SpinEnd(TCB* pTcb);
	// The draw task's step.
	static void Draw(TCB* pTcb);
	// Spell 70: a new sword changes the level's frames.
	static void OnItemGet(const SpellMsg* pMsg);

	CPlayer* pPlayer;
	CMapSprite* pSprite;  // frame sprite, layer 8, never drawn
	int32_t bNextSwing;   // A was pressed during this swing
	int16_t nCount;       // frames of Hold, Retract and Spin
	float fSwing;         // 0 to 1 over a swing; the blade's angle in the spin
	CHitArea cHitArea;    // sword kind; group 7 at rest, 2 while striking
	int32_t nSpinDir;     // frame row shown in the spin
	CMapBox cBox;         // outline of the hit area, shown with EDITVISIBLE

	// The blade quad in layer 4 of the current process, or null; its corners.
	static CMapQuad* CreateBlade();
	static void SetBlade(float x, float y, float fAngle);
	static void PlaceBlade(int32_t x, int32_t y, int nFacing);
	static void GetSwingAngle(int32_t x, int32_t y, int nFacing, float t);
	// The frame sprite and the blade at rest; at the swing's start, with the hit area grown.
	void PlaceRest();
	void PlaceHit();
	void StartSwing(TCB* pTcb);
	// The swing ends: the beam, the ring on a wall and the grass cut ahead.
	void ShootBeam();
	void StrikeChip();
	// The spark at the blade's tip.
	void Spark();
	// The dying hero takes the sword out of a swing: true when it did.
	bool EndSwingOnDeath(TCB* pTcb);
	// The hero's pixel position plus its body's draw offset.
	int32_t BaseX() const;
	int32_t BaseY() const;
	// The frame sprite at the base point, its offset moved by d pixels the way the hero faces.
	void FollowBase(int16_t nStep);
	// The hit area and its outline over the frame sprite, sized by a frame row.
	void PlaceArea(int nRow);
	void ClearSwingBits();
};
