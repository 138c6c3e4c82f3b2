#pragma once

#include <cstdint>

#include "scene/game/enemies/monslabel.h"
#include "scene/game/map/hitarea.h"

class CMapSprite;
class CMeshSprite;
struct TCB;

// The tumbling cube: mesh 0 of mesh bank 0 in texture bank 6, spinning
// about two axes and bobbing over a flat shadow while it wanders 0.7 pixels a
// frame in four directions. 50 HP; an explosion kills it at once, a
// boomerang only restarts its counter, other attacks take HP and push it
// back for 10 frames, after which it rests 9 frames. It never stuns. Its
// record and numbers are its own: a mesh draws it, not a body sprite.
class CBox3D {
public:
	// A cube on (x, y) of the current process raising the label at death; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Idle(TCB* pTcb);
	static void Wander(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Die(TCB* pTcb);

	CMeshSprite* pMesh = nullptr;
	CMapSprite* pShadow = nullptr;  // layer 10
	int32_t nDir = 0;               // 0 down, 1 up, 2 left, 3 right
	int16_t nCount = 0;             // frames in the state
	float fX = 0, fY = 0;           // map pixels
	float fSpin = 0;                // radians
	char szLabel[MONS_LABEL_SZ] = {};
	int32_t nHp = 0;
	CHitArea cHitArea;  // 8 x 8, group 1
};
