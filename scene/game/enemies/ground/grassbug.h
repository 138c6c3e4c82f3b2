#pragma once

#include "scene/game/enemies/mons.h"
#include "system/gosservice/jump.h"
#include "system/memory/poolrecord.h"

class CMapSprite;

// The grass bug: creeps unseen under grass chips for 181 frames, rustles
// the grass for 60, then leaps out with two leaves and throws a stone at the
// hero every 16 frames in the air, and creeps on where it lands. Off the
// grass it runs about in the open until it reaches grass again. Hidden it
// ignores attacks; out, an arrow kills it and other attacks take HP (2). A
// quake throws it out of the grass onto its back, where it lies 60 frames
// and then wanders harmless until it has hidden and come out again. Its
// record lives in a block of the pool.
class CGrassBug : public CMons, public CPoolRecord {
public:
	// A bug on (x, y) in the current process raising the label at death; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Creep(TCB* pTcb);
	static void Peek(TCB* pTcb);
	static void Leap(TCB* pTcb);
	static void Wander(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void PopOut(TCB* pTcb);
	static void Flipped(TCB* pTcb);
	static void Die(TCB* pTcb);

	CMapSprite* pCover = nullptr;  // the rustling grass over it
	CJump cJump;
};
