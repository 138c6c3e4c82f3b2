#pragma once

#include <cstdint>

#include "scene/game/draw/box.h"
#include "scene/game/map/hitarea.h"

class CMapSprite;
class CPlayer;
struct TCB;

// The hero's shield, made once by the hero in its process: a hit area in the
// shield group that blocks (kind 0x40) while the shield is held in front.
// An enemy body that begins to touch it gives a clink and a spark and sets
// the hero's state bit 0x40 (0x400 as well for a heavy body), which start
// the hero's shield push; its push vector is the push's direction. While
// the hero dashes the shield is a heavy body too. The sprite is placed by
// the draw task (priority 7 in P_PLAYER2).
class CShield {
public:
	// In the current process; null, with nothing kept, when a pool is full.
	static CShield* Create(CPlayer* pPlayer);
	// Shows the sprite until the draw task says otherwise.
	void Show();

	// States of the main task: held in front, put away while the hands are
	// busy, held aside while the hero swings, jumps or poses, and stopped
	// for good when it dies.
	static void Hold(TCB* pTcb);
	static void Busy(TCB* pTcb);
	static void Aside(TCB* pTcb);
	static void Stop(TCB* pTcb);
	static void Draw(TCB* pTcb);

	CPlayer* pPlayer;
	CMapSprite* pSprite;  // layer 8 at first; 4 or 9 by the facing
	int16_t nCount;       // frames since the last A while held aside
	CHitArea cHitArea;    // group 3; its push vector drives the hero's shield push
	CMapBox cBox;         // outline of the area, shown with EDITVISIBLE

	// The sprite over the hero's feet, lifted with the body and bobbing with the walk.
	void FollowBody();
	// The area's position at the sprite's place plus its offset.
	void AreaAtSprite();
};
