#pragma once

#include "scene/game/enemies/mons.h"

// The witch: hidden for 181 frames, it comes back next to the hero facing
// it, blinking in for 61 frames, then stands 61 frames and casts its spell
// on the 30th, and blinks out again. Only while it stands can it be hurt
// (3 HP, then a white flash and a push for 6 frames) or stunned by a
// boomerang for 60 frames, and only then its touch hurts. The spell is its
// type's, and so is its tint: 0 a bolt, 1 a fireball (red), 2 a slime
// falling by the hero (green), 3 a beam (blue), 4 a rock falling by the
// hero (magenta); any other type casts the bolt.
constexpr int32_t WITCH_TYPES = 5;

class CWitch : public CMons {
public:
	// A hidden witch with its top-left at (x, y) in the current process, raising the label at death; none when a pool is full.
	static void Create(int nType, float x, float y, const char* pLabel);

	static void Hide(TCB* pTcb);
	static void Appear(TCB* pTcb);
	static void Attack(TCB* pTcb);
	static void Vanish(TCB* pTcb);
	static void Stun(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Die(TCB* pTcb);

	// The type's tint on the body, or none.
	void ApplyTint();
	// The type's spell.
	void Cast() const;

	int32_t nType = 0;
};
