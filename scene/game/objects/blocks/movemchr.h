#pragma once

#include <cstdint>

#include "scene/game/draw/box.h"
#include "scene/game/map/hitarea.h"
#include "scene/game/objects/solidobject.h"

class CMapSprite;
struct TCB;

// Pushable blocks: a picture on a map cell that the hero shoves one cell on
// by pushing it for 30 frames. It slides 0.4 pixels a frame while P_MONS is
// paused, then runs "*name_D", "_U", "_L" or "_R". It may be locked until
// the second message (or a dash) frees it, pushed only some ways, once or again and
// again, and lit by the hero's fire it runs "*name_FIRE" and burns for ever.
// The map under it keeps its chip: it is solid only through its hit areas.

// Options of the "MOVEMCHR" line.
constexpr int32_t MOVEMCHR_LOCKED = 0x1;
constexpr int32_t MOVEMCHR_UP = 0x2;
constexpr int32_t MOVEMCHR_DOWN = 0x4;
constexpr int32_t MOVEMCHR_LEFT = 0x8;
constexpr int32_t MOVEMCHR_RIGHT = 0x10;
constexpr int32_t MOVEMCHR_AGAIN = 0x20;  // pushable again after a slide
constexpr int32_t MOVEMCHR_BURN = 0x400;
constexpr int32_t MOVEMCHR_PAL8 = 0x100000;  // the picture is in an 8-bit bank
constexpr int32_t MOVEMCHR_PUSH_FRAMES = 30;

// The flame of a burning block, in a block of the pool of its own.
struct CMoveMchrFlame : CPoolRecord {
	CMapSprite* pSprite = nullptr;
	int32_t nFrame = 0;
};

// The burning child task's work area.
struct CBurnWork {
	int32_t nCount = 0;
};

class CMoveMchr : public CPoolRecord {
public:
	// A block on cell (cx, cy) with the picture of bank, u, v, w, h, in the
	// current process; nothing is left of it when a pool is full.
	static void Create(const char* pName, int nCellX, int nCellY, int nBank, int u, int v, int w, int h, int nOption);

	// States of the main task, then of the burning child task.
	static void Wait(TCB* pTcb);
	static void Slide(TCB* pTcb);
	static void Lock(TCB* pTcb);
	static void BurnWait(TCB* pTcb);
	static void Burn(TCB* pTcb);

	// The cell one on in nDir.
	void GetTarget(int32_t* pX, int32_t* pY) const;
	// Nothing solid, warping, tagged or hostile on the target cell, which lies on the map.
	bool CanMove() const;
	// The slide has reached the target cell; the axis moved is set to it exactly.
	bool MoveCell();
	void Place();
	void RunLabel();
	void RunFire();
	void CreateBurn(TCB* pParent);
	void CreateFlame(TCB* pTcb);
	void SetFlame(CMoveMchrFlame* pFlame);
	void UpdateFlame(CMoveMchrFlame* pFlame);
	CHitTag* Tag() const { return cHitArea.pTag; }

	CMapSprite* pSprite = nullptr;  // layer 10
	int32_t nDir = 0;               // of the current push: 0 down, 1 up, 2 left, 3 right
	int32_t nCellX = 0, nCellY = 0;
	float fX = 0, fY = 0;           // cell x 16 at rest
	int32_t nFlags = 0;
	int16_t nCount = 0;             // frames pushed, then frames slid
	CHitArea cHitArea;              // upper: blocks the hero and is pushed, named
	CHitArea cLowArea;              // lower: presses switches and triggers
	CMapBox cBox = {};
};
