#pragma once

#include <cstddef>
#include <cstdint>

#include "scene/game/map/hitarea.h"
#include "scene/game/objects/solidobject.h"

class CMapQuad;
struct TCB;

// Doors of 32 x 32 pixels with two leaves that slide apart: the key door
// (here) opens when the hero walks into its face with a key; the shutter
// door (doorb) opens and shuts on script messages. A door's state is its
// bit of gGAMEDATA.FlagDoor, so a key door once opened stays open; its hit
// area carries the tag "DOORnnn", which blocks the hero while it is shut.

constexpr int32_t DOOR_ID_MAX = 128;
constexpr float DOOR_SIZE = 32;

// The leaves' pictures: bank 2, the u of each leaf's left and right edge.
struct DoorLeaves {
	uint16_t aLeftU[2];
	uint16_t aRightU[2];
};

class CDoor : public CPoolRecord {
public:
	// A key door with the number nId (0 .. 127), its top-left at (x, y),
	// facing nDir (0 down, 1 up, 2 left, 3 right; -1 or another value: no
	// face, so it never opens), in the current process; null, with nothing
	// left behind, for a number out of range or when a pool is full.
	static CDoor* Create(int nId, float x, float y, int nDir);

	// Task steps.
	static void Wait(TCB* pTcb);
	static void Open(TCB* pTcb);
	static void Opened(TCB* pTcb);

	// The turn of a door facing nDir: 0 down, pi up, pi/2 left, 3pi/2 right, else 0.
	static float GetAngle(int32_t nDir);
	// The hero walking in nApproach faces the face of a door facing nDoorDir.
	static bool IsFront(int32_t nDoorDir, int32_t nApproach);

	CMapQuad* pLeftLeaf;   // layer 12
	CMapQuad* pRightLeaf;
	int32_t nId;
	int32_t nDir;
	float fX, fY;          // top-left
	float fLeftOffset;     // 0 shut, -8 open
	float fRightOffset;    // 0 shut, 8 open
	uint32_t nFlags;       // the shutter door's line flags
	int32_t nWait;         // frames before the locked sound may play again
	CHitArea cHitArea;     // 32 x 20, group 5, hard, tag "DOORnnn"

	// Shared with the shutter door.
	// The record, its task (first step pFirst), leaves and tagged area, shut;
	// null, with nothing left behind, when one cannot be had.
	static CDoor* Make(int nId, float x, float y, int nDir, void (*pFirst)(TCB*), const DoorLeaves& cLeaves);
	static CDoor* Door(TCB* pTcb);
	CHitTag* Tag() const { return cHitArea.pTag; }
	void UpdateLeaves();
	void SetOffsets(float fLeft, float fRight);
	// One frame of the leaves sliding apart (nSign 1) or together (-1); true on the frame they arrive.
	bool Slide(int nSign);
	void SetDoorFlag(int nValue);
};
