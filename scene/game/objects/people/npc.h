#pragma once

#include <cstddef>
#include <cstdint>

#include "scene/game/map/hitarea.h"
#include "scene/game/objects/solidobject.h"

class CMapSprite;
struct TCB;

// People of a stage. A person walks about at random and turns to the hero
// when it comes near, or stands in one place; the hero talks to it from the
// side it faces, which runs the label "*name". A standing person may run
// "*name_PUSH" when pushed, and blinks out of sight when a script sends it
// the first message (TAGFLAG_MSG1).

constexpr int NPC_TYPE_MAX = 6;

// The line's flags.
constexpr uint32_t NPC_STAND = 0x1;     // stands in one place
constexpr uint32_t NPC_NO_TURN = 0x2;   // never turns toward the hero
constexpr uint32_t NPC_PUSHABLE = 0x4;  // runs its push label when pushed

class CNpc : public CPoolRecord {
public:
	// A person of the look (0 .. NPC_TYPE_MAX - 1) at (x, y), the top-left of
	// its 16 x 24 image, facing nDir (0 down, 1 up, 2 left, 3 right; another
	// value faces down), in the current process; null, with nothing left
	// behind, for an unknown look or when a pool is full.
	static CNpc* Create(int type, float x, float y, const char* pName, int nDir, int nFlags);

	// Task steps.
	static void Walk(TCB* pTcb);
	static void Face(TCB* pTcb);
	static void Stand(TCB* pTcb);
	static void Blink(TCB* pTcb);

	CMapSprite* pSprite;  // body, layer 9; its x, y are the person's place
	CMapSprite* pShadow;  // layer 10
	int32_t nType;
	int32_t nDir;
	int32_t nAnim;        // walking frame 0 or 1
	int32_t nCount;
	uint32_t nFlags;
	CHitArea cHitArea;    // the talk area, group 5, with the tag named after the person
	CHitArea cNearArea;   // group 7: the hero is near while its body overlaps it

private:
	CHitTag* Tag() const { return cHitArea.pTag; }
	void Animate();
	void SetFacing(int32_t nNewDir);
	void FaceHero();
	void TurnAtRandom();
	void Place();
	bool IsBlocked() const;
	bool Talk();
	void RunPush();
	void Die(TCB* pTcb);
};
