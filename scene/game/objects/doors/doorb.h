#pragma once

#include <cstdint>

#include "scene/game/objects/doors/door.h"

// Shutter doors: script messages to the tag "DOORnnn" open (TAGFLAG_MSG1) and
// shut (TAGFLAG_MSG2) them; touching one does nothing. Its FlagDoor bit is set
// while it opens and is open, clear while it shuts and is shut. A message
// waits while the door slides for the end that reads it (the shut door reads
// the first, the open one the second), so a shut sent while it opens shuts
// it once open. One that asks for the end where the door already rests is
// dropped there, so a dash into a shut door (which sends the second) never
// shuts it again after a later open.

// The line's flags.
constexpr uint32_t DOORB_START_OPEN = 0x1;
constexpr uint32_t DOORB_START_SHUTTING = 0x2;  // starts open and shuts at once

class CDoorB : public CDoor {
public:
	// A shutter door as CDoor::Create makes a key door, with the line's flags.
	static CDoor* Create(int nId, float x, float y, int nDir, int nFlags);

	// Task steps.
	static void Closed(TCB* pTcb);
	static void Open(TCB* pTcb);
	static void Opened(TCB* pTcb);
	static void Close(TCB* pTcb);
};
