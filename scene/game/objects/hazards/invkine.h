#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"
#include "scene/game/objects/solidobject.h"
#include "system/sprite/spritechain.h"

class CMapSprite;
struct TCB;

// The tentacle: nine links of 8 pixels rooted at a fixed point, which bends
// toward the hero by one step of inverse kinematics a frame, swaying; every
// 300 frames it either sweeps from side to side for 180 frames, shooting a
// beam every 8 while its tip is on screen, or shrinks and stretches its links
// for 180 frames. Only its tip has a body: a hard one that hurts the hero
// and on which the hero's attacks ring. Nothing ends it but its process.

class CInvKine : public CPoolRecord {
public:
	static constexpr int LINK_NUM = 9;

	// A tentacle rooted at (x, y) in the current process; null, and nothing
	// left of it, when a pool or the sprites run out.
	static CInvKine* Create(float x, float y);

	static void Track(TCB* pTcb);
	static void Sweep(TCB* pTcb);
	static void Stretch(TCB* pTcb);

	// Which way every tentacle's sweep turns and its stretch goes: set, its
	// angles grow and its links lengthen. One for all tentacles, clear at start.
	static bool bGrow;

	CMapSprite* pSprite[LINK_NUM] = {};  // layer 8, a link's corner at its joint
	CSpriteChain cChain;
	int16_t nCount = 0;
	float fSway = 0;
	CHitArea cHitArea;  // 8 x 8 in the tip's middle, group 1

private:
	// A frame of a sweep or a stretch: the angle or length of each link after
	// the root a step toward its bound; the record, or null once the frames
	// are over and it tracks again.
	static CInvKine* Bend(TCB* pTcb, float CChainLink::*pValue, float fStep, float fMin, float fMax);
	// The sprites at the joints, the body at the tip.
	void Place();
};
