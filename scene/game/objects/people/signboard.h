#pragma once

#include "scene/game/map/hitarea.h"
#include "scene/game/objects/solidobject.h"

class CMapSprite;
struct TCB;

// Signboards: read from below by a hero facing up, which runs the label
// "*name". A signboard never moves.
class CSignboard : public CPoolRecord {
public:
	// A sign at (x, y), the top-left of its 16 x 16 image, in the current
	// process; null, with nothing left behind, when a pool is full. The flags
	// have no effect.
	static CSignboard* Create(float x, float y, const char* pName, int nFlags);

	// The task's step.
	static void Wait(TCB* pTcb);

	CMapSprite* pSprite;  // layer 9
	CHitArea cHitArea;    // group 5, with the tag named after the sign
};
