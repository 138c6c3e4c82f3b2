#pragma once

#include <cstdint>

#include "scene/game/enemies/monslabel.h"
#include "scene/game/map/hitarea.h"
#include "system/memory/poolrecord.h"

class CMapSprite;
struct TCB;

// The crab: a boss of ten sprites (body, eye, two claws, six legs) run by
// two tasks over one record. It steps sideways along its line firing beams
// at the hero, charges down when the hero stands in its column and backs up
// to its line. Its shell only rings; the eye, while at least half open,
// is hurt by arrows alone (5 hits). It dies in a chain of small explosions
// and drops nothing. Its record and numbers are its own: ten sprites and two
// hit areas make it, not one body and one area.

class CCrab : public CPoolRecord {
public:
	// The sprites, in the order they are made.
	static constexpr int BODY = 0, EYE = 1, CLAW_L = 2, CLAW_R = 3, LEG_L = 4, LEG_R = 7;
	static constexpr int SPRITE_NUM = 10;
	static constexpr int LEGS_A_SIDE = 3;

	// A crab with its body's corner at (x, y) in the current process,
	// raising the label (null or empty: none) at death; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	// The body task.
	static void Sidestep(TCB* pTcb);
	static void Advance(TCB* pTcb);
	static void Retreat(TCB* pTcb);
	static void Hurt(TCB* pTcb);
	static void Dying(TCB* pTcb);
	// The eye task.
	static void EyeShut(TCB* pTcb);
	static void EyeOpening(TCB* pTcb);
	static void EyeOpen(TCB* pTcb);
	static void EyeClosing(TCB* pTcb);
	// Called by the body task: areas and sprites go, fragments, the label,
	// then both tasks end and the record is freed.
	static void Die(TCB* pTcb);

	CMapSprite* pSprite[SPRITE_NUM] = {};  // the body's place is the crab's
	int32_t nDir = 1;        // of the sidestep: -1 or 1
	int32_t nStartY = 0;     // its line
	int32_t nEyeLevel = 0;   // 0 shut .. 3 open
	int32_t nEyeCount = 0;   // frames in the eye task's state
	int16_t nCount = 0;      // frames in the body task's state
	float fPhase = 0;        // of the claws' and legs' wiggle
	int32_t nHp = 0;
	char szLabel[MONS_LABEL_SZ] = {};
	CHitArea cBody;          // 24 x 16 at the body, hard and heavy
	CHitArea cWeak;          // 8 x 8 over the eye
	TCB* pEyeTask = nullptr;

private:
	int16_t X() const;
	int16_t Y() const;
	// The weak point struck by an arrow while the eye is open: hurt or dying;
	// a blow on the shell rings. True when the step ends here.
	bool TestHits(TCB* pTcb);
	// Eye, claws and legs follow the body, swinging by the phase; the areas too.
	void Wiggle(float fStep, float fSwing);
	void RestPose();
	void PlaceAreas();
	void SetFlags(uint32_t nFlags);
	// The body moves by (dx, dy) unless walls stop it there; true when they did.
	bool MoveOrUndo(int dx, int dy);
	void ShowEye();
};
