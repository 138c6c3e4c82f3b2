#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"
#include "scene/game/objects/solidobject.h"

class CMapSprite;
struct TCB;

// Warp areas: a rectangle of map cells with a picture on its top-left cell.
// When the hero's body comes onto it, on foot, it runs "*WARPxxyy" (the top-
// left cell's x and y) on the area's script, as a warp chip of the map does,
// once each time the hero comes in. Its tag "WARPxxyy" takes two messages:
// the first (TAGFLAG_MSG1) shows or hides the picture, the second switches
// the warp off or on; both wait while the hero stands on a warp that is on.
// The hero's shots stop at it, as at every tagged object.

// Options of the "WARPMCHR" line.
constexpr int32_t WARPMCHR_HIDDEN = 0x1;
constexpr int32_t WARPMCHR_OFF = 0x2;

class CWarpMchr : public CPoolRecord {
public:
	// A warp over nCellW x nCellH cells from (cx, cy) with the picture of
	// bank, u, v, w, h, in the current process; nothing is left of it when a
	// pool is full.
	static void Create(int nCellX, int nCellY, int nCellW, int nCellH, int nBank, int u, int v, int w, int h,
		int nOption);

	static void Wait(TCB* pTcb);

	bool IsUsed() const;
	void TakeMessage();
	void RunLabel() const;

	CMapSprite* pSprite = nullptr;  // layer 10
	int32_t nCellX = 0, nCellY = 0;
	int32_t nFlags = 0;
	int32_t bAsked = 0;             // the label was asked for since the hero came in
	CHitArea cHitArea;              // tagged, the tag disabled
};
