#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"
#include "scene/game/objects/solidobject.h"

class CMapSprite;
struct TCB;

// Floor switches: pressed by the hero standing on one (not in the air), by a
// thrown object or by the lower area of a pushed block, statue or boulder.
// A press runs "*name_ON". A one-shot switch then stays down; a momentary one
// comes up 11 frames after it was let go and runs "*name_OFF"; a fixed one is
// down from the start. No label is run for an empty name.

// Options of the "BUTTON" line.
constexpr int32_t BUTTON_MOMENTARY = 0x1;
constexpr int32_t BUTTON_FIXED = 0x2;
constexpr int BUTTON_NAME_SZ = 26;
constexpr int16_t BUTTON_RELEASE_FRAMES = 10;  // let go this long, it comes up on the next frame

class CButton : public CPoolRecord {
public:
	// A switch with its top-left corner at (x, y) in the current process;
	// nothing is left of it when a pool is full.
	static void Create(const char* pName, float x, float y, int nOption);

	static void Wait(TCB* pTcb);
	static void Done(TCB* pTcb);
	static void WaitOn(TCB* pTcb);
	static void On(TCB* pTcb);
	static void Off(TCB* pTcb);

	bool IsPressed() const;
	void Press(TCB* pTcb, TaskFunc pNext);

	CMapSprite* pSprite = nullptr;  // layer 11
	char szName[BUTTON_NAME_SZ] = {};
	int32_t nFlags = 0;
	int16_t nCount = 0;             // frames since it was let go
	CHitArea cHitArea;              // 3 x 3 in its middle, neutral
};
