#pragma once

#include <cstddef>
#include <cstdint>

#include "scene/game/draw/box.h"
#include "scene/game/map/hitarea.h"

struct TCB;

// Event triggers: an unseen rectangle that runs its label once its kind of
// contact happens: "PC" the hero's body comes in; "FIRE" a fire of the hero's
// has touched it and gone; "BOM" a blast; "SWORD" the blade has touched it
// and left; "ARROW" an arrow; "OBJECT" the lower area of a pushed block,
// statue or boulder. It then ends, except a "PC" trigger with option 1,
// which runs the label again each time the hero comes in anew.

constexpr int32_t EVENT_REPEAT = 0x1;
constexpr int EVENT_LABEL_SZ = 26;

// The word of the kind n ("PC" ..), none past the last.
const char* EventKindWord(size_t n);

class CEvent {
public:
	// A trigger on (x1, y1) to (x2, y2) in the current process, kept in its
	// task's work area; an unknown kind is reported and makes nothing.
	static void Create(const char* pKind, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char* pLabel,
		int nOption);

	static void WaitPc(TCB* pTcb);
	static void WaitFire(TCB* pTcb);
	static void WaitFireGone(TCB* pTcb);
	static void FireDone(TCB* pTcb);
	static void WaitBom(TCB* pTcb);
	static void WaitSword(TCB* pTcb);
	static void SwordDone(TCB* pTcb);
	static void WaitArrow(TCB* pTcb);
	static void WaitObject(TCB* pTcb);

	// A hero's attack of the kind touches it.
	bool IsAttackedBy(uint32_t nKind) const;
	void RunLabel() const;
	// Runs the label, then Release.
	void Fire(TCB* pTcb);
	// The outline and the area go and the task ends.
	void Release(TCB* pTcb);

	char szLabel[EVENT_LABEL_SZ] = {};  // as written, with its "*"; empty: none
	int32_t nFlags = 0;
	int16_t nCount = 0;                 // frames a fire has touched it
	CHitArea cHitArea;                  // the rectangle, neutral
	CMapBox cBox = {};
};
