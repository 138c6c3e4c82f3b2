#pragma once

#include <cstdint>

#include "scene/game/enemies/monslabel.h"
#include "scene/game/map/hitarea.h"
#include "system/memory/poolrecord.h"

class CMeshSprite;
struct TCB;

// The skinned giant: the shared walking model (mesh 0 of the enemies' mesh
// bank, skin in texture bank 4) turns for 60 frames, then walks with heavy
// steps that shake the screen, weaving by the side the hero is on, until a
// wall or 300 frames turn it again. Fire, explosions, arrows and the
// boomerang only clink on it; other attacks take HP (50) and push it back,
// and then it rages, calling a rock down by the hero, and chases faster for
// 450 frames with more rocks. Killed, it topples over 300 frames, pulsing red
// among small explosions, and raises its label. Its record is a block of the
// current process's pool, and its own with its numbers: the shared skinned
// mesh draws it, not a body sprite.
class CDragon : public CPoolRecord {
public:
	// A giant centred on (x, y) of the current process raising the label at
	// its end; its task, or null (nothing made) when a pool is full.
	static TCB* Create(float x, float y, const char* pLabel);

	static void Turn(TCB* pTcb);
	static void Walk(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Rage(TCB* pTcb);
	static void Chase(TCB* pTcb);
	static void Dying(TCB* pTcb);

	CMeshSprite* pMesh = nullptr;
	float fX = 0, fY = 0;  // centre in map pixels
	float fHeading = 0;    // radians; it walks along (sin, cos)
	int32_t nCount = 0;    // frames in the state
	float fPhase = 0;      // of the walk, 0 to 1
	int32_t nHp = 0;
	char szLabel[MONS_LABEL_SZ] = {};
	CHitArea cHitArea;  // 32 x 32 about the centre, hard and heavy
};
